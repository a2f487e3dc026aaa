// Analytic accounting settings of the open dossier and the one-way conversion of its sections (see the
// header).
#include "accounting/Analytique.h"

#include <array>
#include <memory>
#include <vector>

#include "accounting/BaseDossier.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

using comptabilite::AliasDossier;
using comptabilite::Executer;
constexpr const char* SectionModification = "#ANA_MOD";

TMemTable& Parametre() { return TableContexte(TablesDossier().PARAMETRE); }
bool ParametreBooleen(const char* Champ) { return Parametre().FieldByName(Champ).AsBoolean(); }

// The placeholder section of one level, created when missing.
void CreerSectionModificationAna(int32_t Niveau) {
  if (Niveau < 1 || Niveau > 3) throw EGestion("Niveau analytique non existant !");
  std::array<std::string, 3> codes;
  codes[static_cast<size_t>(Niveau - 1)] = SectionModification;
  CreerSectionsAnaManquantes("Créée par la modification analytique", codes[0], codes[1], codes[2]);
}

// What a level calls for with n levels in use: fill its empty cells (true) or empty its filled ones (false).
bool RemplirNiveau(int32_t Niveau, int32_t NbNiveaux) { return Niveau <= NbNiveaux; }

void RestructurerLignesRepartition(int32_t NbNiveaux) {
  const KELValSQL& jet = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasDossier, "SELECT CR_CODE, LR_N1, LR_N2, LR_N3 FROM LIGNE_REPARTITION");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string cle = jet.Texte(q->FieldByName("CR_CODE").AsString());
    for (int32_t k = 1; k <= 3; ++k) {
      const bool vide = q->FieldByName(Format("LR_N%d", k)).AsString().empty();
      if (RemplirNiveau(k, NbNiveaux) && vide) {
        CreerSectionModificationAna(k);
        Executer(Format("UPDATE LIGNE_REPARTITION SET LR_N%d = \"%s\" WHERE (CR_CODE = %s) AND (LR_N%d = \"\")", k,
                        SectionModification, cle.c_str(), k));
      } else if (!RemplirNiveau(k, NbNiveaux) && !vide) {
        Executer(Format("UPDATE LIGNE_REPARTITION SET LR_N%d = \"\" WHERE (CR_CODE = %s) AND (LR_N%d <> \"\")", k,
                        cle.c_str(), k));
      }
    }
  }
}

void RestructurerAnalytique(int32_t NbNiveaux) {
  std::array<bool, 3> aFaire{};
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasDossier, "SELECT LE_CODE, ANA_N1, ANA_N2, ANA_N3 FROM ANALYTIQUE");
  for (q->First(); !q->Eof(); q->Next())
    for (int32_t k = 1; k <= 3; ++k)
      if (q->FieldByName(Format("ANA_N%d", k)).AsString().empty() == RemplirNiveau(k, NbNiveaux))
        aFaire[static_cast<size_t>(k - 1)] = true;
  for (int32_t k = 1; k <= 3; ++k) {
    if (!aFaire[static_cast<size_t>(k - 1)]) continue;
    if (RemplirNiveau(k, NbNiveaux)) {
      CreerSectionModificationAna(k);
      Executer(Format("UPDATE ANALYTIQUE SET ANA_N%d = \"%s\" WHERE (ANA_N%d = \"\")", k, SectionModification, k));
    } else {
      Executer(Format("UPDATE ANALYTIQUE SET ANA_N%d = \"\" WHERE (ANA_N%d <> \"\")", k, k));
    }
  }
}

}  // namespace

int32_t NombreNiveauxAna() { return Parametre().FieldByName("PAR_NIV_ANA").AsInteger(); }

bool GestionAnalytiqueActive() { return NombreNiveauxAna() > 0; }

bool AnalytiqueHierarchique() { return !ParametreBooleen("PAR_ANA_NON_HIERARCHIQUE"); }

bool CompteSoumisAnalytique(const std::string& Compte) {
  if (!GestionAnalytiqueActive() || Compte.empty()) return false;
  switch (Compte[0]) {
    case '1': case '2': case '3': case '4': case '5': case '8': case 'C': case 'F':
      return ParametreBooleen("PAR_ANA12345");
    case '6':
      return ParametreBooleen("PAR_ANA6");
    case '7':
      return ParametreBooleen("PAR_ANA7");
    default:
      return false;
  }
}

bool CompteAnalytique(const std::string& Compte) {
  if (!CompteSoumisAnalytique(Compte)) return false;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  return comptes.FindKey({Variant(Compte)}) && comptes.FieldByName("CPT_ANA").AsString() == "O";
}

void CreerSectionsAnaManquantes(const std::string& Libelle, const std::string& N1, const std::string& N2,
                                const std::string& N3) {
  const std::array<std::string, 3> codes = {Trim(N1), Trim(N2), Trim(N3)};
  const int32_t profondeur = !codes[2].empty() ? 3 : !codes[1].empty() ? 2 : 1;
  const bool hierarchique = AnalytiqueHierarchique();
  TKELTable& sections = *DataModuleBDDCompta().TableSECTION_ANA();
  // The data module opens the sections only for a dossier that kept analytic accounting when it opened.
  if (!sections.Active()) sections.Open();
  for (int32_t k = 1; k <= 3; ++k) {
    if (codes[static_cast<size_t>(k - 1)].empty()) continue;
    std::array<std::string, 3> cle;
    for (int32_t i = hierarchique ? 1 : k; i <= k; ++i)
      cle[static_cast<size_t>(i - 1)] = codes[static_cast<size_t>(i - 1)];
    const bool libelleDonne = k == profondeur || k == 3;
    if (sections.FindKey({Variant(cle[0]), Variant(cle[1]), Variant(cle[2])})) {
      if (sections.FieldByName("SEC_LIB").AsString().empty() && !Libelle.empty() && k == profondeur) {
        KELBdd::EditerEnreg(sections);
        sections.FieldByName("SEC_LIB").SetAsString(Libelle);
        KELBdd::ValiderEnreg(sections);
      }
      continue;
    }
    KELBdd::AjouterEnreg(sections);
    sections.FieldByName("SEC_N1").SetAsString(cle[0]);
    sections.FieldByName("SEC_N2").SetAsString(cle[1]);
    sections.FieldByName("SEC_N3").SetAsString(cle[2]);
    sections.FieldByName("SEC_LIB").SetAsString(libelleDonne ? Libelle
                                                              : Format("Section créée automatiquement niveau %d", k));
    KELBdd::ValiderEnreg(sections);
  }
}

bool ConvertirAnalytiqueNonHierarchique(bool Forcer) {
  if (!Forcer) {
    if (!AnalytiqueHierarchique()) return true;
    if (KelMessageDlg::Afficher("Cette opération est irréversible, êtes-vous sûr de vouloir continuer ?", mtWarning,
                                mbYesNo, 0, mrNo) != mrYes)
      return false;
  }
  Executer("UPDATE SECTION_ANA SET SEC_N1 = '', SEC_N2 = '' WHERE (SEC_N1 <> '') AND (SEC_N2 <> '') AND (SEC_N3 <> '')");
  Executer("UPDATE SECTION_ANA SET SEC_N1 = '', SEC_N3 = '' WHERE (SEC_N1 <> '') AND (SEC_N2 <> '')");

  // The first row of each code of a level survives with its label; the other rows of that code go.
  std::vector<std::string> suppressions;
  for (const auto& [requete, colonne] : {
           std::pair{"SELECT SEC_CODE, SEC_N1, SEC_N2, SEC_N3 FROM SECTION_ANA WHERE (SEC_N1 = '') AND (SEC_N2 = '') "
                     "AND (SEC_N3 <> '') ORDER BY SEC_N3",
                     "SEC_N3"},
           std::pair{"SELECT SEC_CODE, SEC_N1, SEC_N2, SEC_N3 FROM SECTION_ANA WHERE (SEC_N1 = '') AND (SEC_N2 <> '') "
                     "ORDER BY SEC_N2",
                     "SEC_N2"},
           std::pair{"SELECT SEC_CODE, SEC_N1, SEC_N2, SEC_N3 FROM SECTION_ANA WHERE (SEC_N1 <> '') ORDER BY SEC_N1",
                     "SEC_N1"}}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, requete);
    bool premier = true;
    std::string precedent;
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName(colonne).AsString();
      if (!premier && code == precedent) {
        suppressions.push_back(
            Format("DELETE * FROM SECTION_ANA WHERE (SEC_CODE = %d)", q->FieldByName("SEC_CODE").AsInteger()));
      } else {
        precedent = code;
        premier = false;
      }
    }
  }
  suppressions.push_back("DELETE * FROM SECTION_ANA WHERE (SEC_N1 = \"\") AND (SEC_N2 = \"\") AND (SEC_N3 = \"\")");
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirDataBase(AliasDossier), true);
    for (const std::string& s : suppressions) Executer(s);
    bloc.Terminer();
  }
  TKELTable* sections = DataModuleBDDCompta().TableSECTION_ANA();
  if (sections != nullptr) KELBdd::RafraichirTables({sections});

  TMemTable& parametre = Parametre();
  if (parametre.State() == dsBrowse) parametre.Edit();
  parametre.FieldByName("PAR_ANA_NON_HIERARCHIQUE").SetAsBoolean(true);
  parametre.Post();

  const int32_t niveaux = Parametre().FieldByName("PAR_NIV_ANA").AsInteger();
  if (niveaux > 0 && niveaux <= 3) {
    RestructurerLignesRepartition(niveaux);
    RestructurerAnalytique(niveaux);
  }
  return true;
}

}  // namespace kel
