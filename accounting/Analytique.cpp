// Analytic accounting settings of the open dossier and the one-way conversion of its sections (see the
// header).
#include "accounting/Analytique.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "accounting/BaseDossier.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/KELListesDonnees.h"
#include "data/TTransactionEcriture.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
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
// Code of the placeholder section that fills a level left empty when that level is in use. The
// same text must be in SECTION_ANA and in the rows that refer to it.
constexpr const char* SectionModification = "#ANA_MOD";

TMemTable& Parametre() { return TableContexte(TablesDossier().PARAMETRE); }
bool ParametreBooleen(const char* Champ) { return Parametre().FieldByName(Champ).AsBoolean(); }

// The placeholder section of one level, created when missing.
void CreerSectionModificationAna(int32_t Niveau) {
  // Checked before the level is used as an array index. Only that level's code is filled: level 2
  // gives ("", "#ANA_MOD", ""), the same key whether the dossier is hierarchical or not.
  if (Niveau < 1 || Niveau > 3) throw EGestion("Niveau analytique non existant !");
  std::array<std::string, 3> codes;
  codes[static_cast<size_t>(Niveau - 1)] = SectionModification;
  CreerSectionsAnaManquantes("Créée par la modification analytique", codes[0], codes[1], codes[2]);
}

// What a level calls for with n levels in use: fill its empty cells (true) or empty its filled ones (false).
bool RemplirNiveau(int32_t Niveau, int32_t NbNiveaux) { return Niveau <= NbNiveaux; }

// Brings each distribution line in step with the number of levels in use. With 2 levels, empty
// LR_N1 and LR_N2 cells get the placeholder and a filled LR_N3 is emptied.
void RestructurerLignesRepartition(int32_t NbNiveaux) {
  const KELValSQL& jet = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasDossier, "SELECT CR_CODE, LR_N1, LR_N2, LR_N3 FROM LIGNE_REPARTITION");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string cle = jet.Texte(q->FieldByName("CR_CODE").AsString());
    for (int32_t k = 1; k <= 3; ++k) {
      const bool vide = q->FieldByName(Format("LR_N%d", k)).AsString().empty();
      if (RemplirNiveau(k, NbNiveaux) && vide) {
        // The section is created before a line refers to it. The call costs little when repeated,
        // since an existing section is only looked up.
        CreerSectionModificationAna(k);
        // Acts on every line of the key whose cell is empty, not just the one read. A second line
        // of the same key with the same gap then runs an update that finds nothing left to change.
        Executer(Format("UPDATE LIGNE_REPARTITION SET LR_N%d = \"%s\" WHERE (CR_CODE = %s) AND (LR_N%d = \"\")", k,
                        SectionModification, cle.c_str(), k));
      } else if (!RemplirNiveau(k, NbNiveaux) && !vide) {
        Executer(Format("UPDATE LIGNE_REPARTITION SET LR_N%d = \"\" WHERE (CR_CODE = %s) AND (LR_N%d <> \"\")", k,
                        cle.c_str(), k));
      }
    }
  }
}

// Same rule as for the distribution lines, but the reading pass only notes which levels need work.
// Each such level is then corrected by a single UPDATE over the whole table, rather than one per
// row.
void RestructurerAnalytique(int32_t NbNiveaux) {
  std::array<bool, 3> aFaire{};
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasDossier, "SELECT LE_CODE, ANA_N1, ANA_N2, ANA_N3 FROM ANALYTIQUE");
  // The comparison catches both cases at once: an empty cell at a level to fill (true == true) and
  // a filled cell at a level to empty (false == false). With 1 level in use, a row with ANA_N2 =
  // "B" marks level 2 for emptying.
  for (q->First(); !q->Eof(); q->Next())
    for (int32_t k = 1; k <= 3; ++k)
      if (q->FieldByName(Format("ANA_N%d", k)).AsString().empty() == RemplirNiveau(k, NbNiveaux))
        aFaire[static_cast<size_t>(k - 1)] = true;
  for (int32_t k = 1; k <= 3; ++k) {
    // A level already in order is left alone, so no placeholder section is created for nothing.
    if (!aFaire[static_cast<size_t>(k - 1)]) continue;
    if (RemplirNiveau(k, NbNiveaux)) {
      CreerSectionModificationAna(k);
      Executer(Format("UPDATE ANALYTIQUE SET ANA_N%d = \"%s\" WHERE (ANA_N%d = \"\")", k, SectionModification, k));
    } else {
      Executer(Format("UPDATE ANALYTIQUE SET ANA_N%d = \"\" WHERE (ANA_N%d <> \"\")", k, k));
    }
  }
}

// An empty alias means the open dossier, as does its own alias. In both cases the callers read the
// dossier's parameter record in memory instead of running a query.
bool AutreBase(const std::string& Alias) { return !Alias.empty() && Alias != AliasDossier; }

// A column of another base's parameter table, on its first row (Eof when the table is empty).
std::unique_ptr<TKELQuery> ParametreAutreBase(const std::string& Alias, const std::string& Champ) {
  // The column name is pasted into the statement as it stands: pass only names fixed in the code,
  // never typed text.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, "SELECT " + Champ + " FROM " + NomTableParametre(Alias));
  q->First();
  return q;
}

// The table belongs to the data module and its cursor is shared. Every lookup moves it, so read
// the fields right after the FindKey that found the row.
TKELTable& SectionsPartagees() {
  TKELTable& sections = *DataModuleBDDCompta().TableSECTION_ANA();
  // The data module opens the sections only for a dossier that kept analytic accounting when it opened.
  if (!sections.Active()) sections.Open();
  return sections;
}

// The three parts are matched together, empty ones included: ("", "B", "") and ("A", "B", "") are
// two different sections. On success the shared cursor stands on the section found.
bool TrouverSection(const std::string& N1, const std::string& N2, const std::string& N3) {
  return SectionsPartagees().FindKey({Variant(N1), Variant(N2), Variant(N3)});
}

// Gives an empty text for an unknown section, where LibelleCompletSectionAna shows a wording of
// its own.
std::string LibelleTrouve(const std::string& N1, const std::string& N2, const std::string& N3) {
  return TrouverSection(N1, N2, N3) ? SectionsPartagees().FieldByName("SEC_LIB").AsString() : std::string();
}

}  // namespace

int32_t NombreNiveauxAna() { return Parametre().FieldByName("PAR_NIV_ANA").AsInteger(); }

// A base whose parameter table has no row counts as having no analytic level.
int32_t NombreNiveauxAna(const std::string& Alias) {
  if (!AutreBase(Alias)) return NombreNiveauxAna();
  const std::unique_ptr<TKELQuery> q = ParametreAutreBase(Alias, "PAR_NIV_ANA");
  return q->Eof() ? 0 : q->FieldByName("PAR_NIV_ANA").AsInteger();
}

bool AnalytiqueHierarchique(const std::string& Alias) {
  if (!AutreBase(Alias)) return AnalytiqueHierarchique();
  const std::unique_ptr<TKELQuery> q = ParametreAutreBase(Alias, "PAR_ANA_NON_HIERARCHIQUE");
  // The stored flag says "not hierarchical", hence the negation. A base without a parameter row is
  // taken as hierarchical.
  return q->Eof() || !q->FieldByName("PAR_ANA_NON_HIERARCHIQUE").AsBoolean();
}

// Niveau becomes part of the column name, so it must be a level that has a PAR_ANA_LIB_N column. A
// name made only of blanks is replaced: level 2 then reads "Niveau 2". Any other name is returned
// untrimmed.
std::string LibelleNiveauAna(int32_t Niveau, const std::string& Alias) {
  const std::string champ = Format("PAR_ANA_LIB_N%d", Niveau);
  std::string nom;
  if (!AutreBase(Alias)) {
    nom = Parametre().FieldByName(champ).AsString();
  } else {
    const std::unique_ptr<TKELQuery> q = ParametreAutreBase(Alias, champ);
    if (!q->Eof()) nom = q->FieldByName(champ).AsString();
  }
  // A dossier that never named its levels shows them as a new dossier names them.
  return Trim(nom).empty() ? Format("Niveau %d", Niveau) : nom;
}

std::string LibelleSectionAna(const std::string& N1, const std::string& N2, const std::string& N3) {
  if (AnalytiqueHierarchique()) return LibelleTrouve(N1, N2, N3);
  // Outside the hierarchy each level has its own sections, so the deepest code given decides:
  // ("A", "", "X") gives the label of ("", "", "X"), and "A" plays no part.
  if (!N3.empty()) return LibelleTrouve("", "", N3);
  if (!N2.empty()) return LibelleTrouve("", N2, "");
  return LibelleTrouve(N1, "", "");
}

// Hierarchique only decides whether the codes are put in front; the label itself follows the
// dossier's own setting. A hierarchical pair A, B labelled "Atelier" reads "A/B - (Atelier)". The
// flat form needs no prefix because its text already holds the codes.
std::string TexteSectionsAna(const std::string& N1, const std::string& N2, const std::string& N3, bool Hierarchique) {
  const std::string complet = LibelleCompletSectionAna(N1, N2, N3, true);
  return !Hierarchique ? complet
         : !N3.empty() ? Format("%s/%s/%s - %s", N1, N2, N3, complet)
         : !N2.empty() ? Format("%s/%s - %s", N1, N2, complet)
                       : Format("%s - %s", N1, complet);
}

std::string LibelleCompletSectionAna(const std::string& N1, const std::string& N2, const std::string& N3,
                                     bool Parentheses) {
  const auto libelle = [](const std::string& N1, const std::string& N2, const std::string& N3) {
    return TrouverSection(N1, N2, N3) ? SectionsPartagees().FieldByName("SEC_LIB").AsString()
                                      : std::string("Aucun libellé");
  };
  // A chain designates one section, so a single label is returned, without the codes. Callers that
  // want them add them, as TexteSectionsAna does.
  if (AnalytiqueHierarchique()) {
    const std::string l = libelle(N1, N2, N3);
    return Parentheses ? "(" + l + ")" : l;
  }
  // The deepest filled code sets how many levels are shown, with at least one. Codes "A" and "B"
  // labelled "Nord" and "Sud" give "(A / B) (Nord/Sud)", or "A / B Nord/Sud" without parentheses.
  const int32_t niveaux = !Trim(N3).empty() ? 3 : !Trim(N2).empty() ? 2 : 1;
  const std::string codesNiveau[] = {N1, N2, N3};
  std::string codes, libelles;
  for (int32_t k = 0; k < niveaux; ++k) {
    // A fresh key on each turn keeps only the code of level k, which is how a flat section is
    // stored.
    std::array<std::string, 3> cle;
    cle[static_cast<size_t>(k)] = codesNiveau[k];
    codes += (k > 0 ? " / " : "") + codesNiveau[k];
    libelles += (k > 0 ? "/" : "") + libelle(cle[0], cle[1], cle[2]);
  }
  return Parentheses ? "(" + codes + ") (" + libelles + ")" : codes + " " + libelles;
}

// Asks one label for all the codes given and leaves the creation to CreerSectionsAnaManquantes.
// The result is true only when every section asked for can be found afterwards.
bool CreerSectionsSaisies(const std::string& N1, const std::string& N2, const std::string& N3,
                          const TSaisieTexte& Saisir) {
  const std::string n1 = Trim(N1), n2 = Trim(N2), n3 = Trim(N3);
  const bool hierarchique = AnalytiqueHierarchique();
  std::string joints;
  for (const std::string* c : {&n1, &n2, &n3})
    if (!c->empty()) joints += (joints.empty() ? "" : " ") + *c;
  const std::string invite = hierarchique ? Format("Section %s %s %s", n1, n2, n3) : "Section " + joints;
  // The joined codes serve as the proposed label, which the callback may replace. Without a
  // callback, or when it returns false, nothing is created.
  std::string libelle = joints;
  if (!Saisir || !Saisir(Format("Ajout dans %s", LibelleNiveauAna(1)), invite, libelle)) return false;
  if (libelle.size() > 255) libelle.resize(255);
  CreerSectionsAnaManquantes(libelle, n1, n2, n3);
  // Success is read back from the table instead of being presumed. In the flat case an empty code
  // asks for nothing and so counts as present.
  if (hierarchique) return TrouverSection(n1, n2, n3);
  return (n1.empty() || TrouverSection(n1, "", "")) && (n2.empty() || TrouverSection("", n2, "")) &&
         (n3.empty() || TrouverSection("", "", n3));
}

// Returns 0 when the codes can be kept, otherwise the level refused. N is changed in place: the
// codes are trimmed and the refused ones emptied, so the caller has to show the array again. A
// null Creation means no right to create.
int32_t ControlerSectionsSaisiesAna(std::array<std::string, 3>& N, const TCreationSectionsAna* Creation,
                                    bool CadreAssistants) {
  // Capped at 3, the size of N. With no level in use nothing is checked and the codes are left
  // untouched.
  const int32_t niveaux = std::min<int32_t>(NombreNiveauxAna(), 3);
  if (niveaux <= 0) return 0;
  for (std::string& n : N) n = Trim(n);
  if (N[0].empty() && N[1].empty() && N[2].empty()) return 0;
  const bool droit = Creation && Creation->Droit;
  const TSaisieTexte saisir = Creation ? Creation->Saisir : TSaisieTexte();
  if (AnalytiqueHierarchique()) {
    // In a hierarchy the three codes form one key and are accepted or refused as a whole.
    if (TrouverSection(N[0], N[1], N[2])) return 0;
    // The assistants' frame names the three levels on one line; the cards, the levels in use over two lines.
    const std::string texte = CadreAssistants ? Format("La chaine de section %s / %s / %s n'existe pas.", N[0], N[1], N[2])
                              : niveaux == 1  ? Format("La section %s n'existe pas.", N[0])
                              : niveaux == 2  ? Format("La chaine de section %s/%s n'existe pas.", N[0], N[1])
                                              : Format("La chaine de section %s/%s/%s n'existe pas.", N[0], N[1], N[2]);
    const std::string saut = CadreAssistants ? " " : "\n";
    if (droit) {
      // The assistants' frame asks each missing section of the chain its label, level by level; the cards one label.
      if (KelMessageDlg::Afficher(texte + saut + "Voulez-vous la créer ?", mtConfirmation, mbYesNo) != mrNo &&
          (CadreAssistants ? DemanderCreationSectionsAna(N[0], N[1], N[2], saisir)
                           : CreerSectionsSaisies(N[0], N[1], N[2], saisir)))
        return 0;
    } else {
      KelMessageDlg::Afficher(texte + saut + "Vos droits ne vous permettent pas de la créer", mtInformation, mbOKSeul);
    }
    // A refused chain is emptied entirely, since its codes were only looked up together, and the
    // refusal is reported on level 1.
    N = {};
    return 1;
  }
  int32_t refus = 0;
  for (int32_t i = 1; i <= niveaux; ++i) {
    std::string& code = N[static_cast<size_t>(i - 1)];
    // Each flat level is looked up under a key where only its own code is filled. An empty code
    // asks for nothing and is passed over.
    if (code.empty() || TrouverSection(i == 1 ? code : "", i == 2 ? code : "", i == 3 ? code : "")) continue;
    bool cree = false;
    if (!droit) {
      KelMessageDlg::Afficher(Format("La section %s n'existe pas. Vos droits ne vous permettent pas de la créer", code),
                              mtInformation, mbOKSeul);
    } else if (KelMessageDlg::Afficher(Format("La section %s n'existe pas. Voulez-vous la créer ?", code),
                                       mtConfirmation, mbYesNo) == mrYes) {
      // The assistants' frame creates every missing level of the codes typed, each asked its label.
      cree = CadreAssistants ? DemanderCreationSectionsAna(N[0], N[1], N[2], saisir)
                             : CreerSectionsSaisies(i == 1 ? code : "", i == 2 ? code : "", i == 3 ? code : "", saisir);
    }
    if (cree) continue;
    code.clear();
    // The cards stop at the first refusal: with levels 2 and 3 unknown and refused, level 2 is
    // emptied and returned, and level 3 is not examined yet. The assistants' frame goes on,
    // empties both and still returns 2, the first one refused.
    if (!CadreAssistants) return i;
    if (refus == 0) refus = i;
  }
  return refus;
}

// Walks down the levels and asks a label for each missing section. A refusal stops the walk with
// false, but the sections already created on the way stay. It returns true as well when nothing
// was missing.
bool DemanderCreationSectionsAna(const std::string& N1, const std::string& N2, const std::string& N3,
                                 const TSaisieTexte& Saisir) {
  const int32_t niveaux = NombreNiveauxAna();
  if (niveaux <= 0) return false;
  const bool hierarchique = AnalytiqueHierarchique();
  const std::string codes[] = {N1, N2, N3};
  for (int32_t i = 1; i <= std::min(niveaux, 3); ++i) {
    // A level left empty names no section of its own.
    if (!hierarchique && Trim(codes[i - 1]).empty()) continue;
    std::array<std::string, 3> cle;
    // Codes A, B, C at level 2 give ("A", "B", "") in a hierarchy, where the parents are part of
    // the key, and ("", "B", "") otherwise. The hierarchy goes from the top down, so a parent is
    // dealt with before its child.
    for (int32_t k = hierarchique ? 1 : i; k <= i; ++k) cle[static_cast<size_t>(k - 1)] = codes[k - 1];
    if (TrouverSection(cle[0], cle[1], cle[2])) continue;
    const std::string invite = hierarchique ? Format("Section %s %s %s", cle[0], cle[1], cle[2])
                                            : Format("Section %s", codes[i - 1]);
    // The codes of the key are the proposed label; trimming drops the blanks left by empty levels.
    std::string libelle = Trim(cle[0] + " " + cle[1] + " " + cle[2]);
    if (!Saisir || !Saisir(Format("Ajout dans %s", LibelleNiveauAna(i)), invite, libelle)) return false;
    if (libelle.size() > 255) libelle.resize(255);
    TKELTable& sections = SectionsPartagees();
    KELBdd::AjouterEnreg(sections);
    sections.FieldByName("SEC_N1").SetAsString(cle[0]);
    sections.FieldByName("SEC_N2").SetAsString(cle[1]);
    sections.FieldByName("SEC_N3").SetAsString(cle[2]);
    sections.FieldByName("SEC_LIB").SetAsString(libelle);
    KELBdd::ValiderOuAnnulerEnreg(sections);
    // The new section is also inserted in the web copy when that is connected, with the same key
    // and the label as cut above.
    if (DossierWebConnecte(false)) {
      const KELValSQL& jet = KELValSQLJet::Instance();
      KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                          "INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (" + jet.Texte(cle[0]) +
                              ", " + jet.Texte(cle[1]) + ", " + jet.Texte(cle[2]) + ", " + jet.Texte(libelle) + ")");
    }
  }
  return true;
}

// Replaces the analytic rows of one entry line in the web copy with those of the dossier. They are
// not compared one by one: the old rows go and the current ones are inserted, so a line with no
// rows left here ends with none there.
void SynchroniserAnalytiqueWeb(int32_t LeCode) {
  if (!DossierWebConnecte(false)) return;
  TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  std::unique_ptr<TKELQuery> ligne =
      KELBdd::CreerRequete(web, Format("SELECT le_code FROM LIGNE_ECRITURE WHERE le_code_mdb = %d", LeCode));
  // The web copy numbers its lines itself and keeps the dossier's code in le_code_mdb. When no web
  // line carries LeCode there is nothing to attach the rows to, and the method stops before any
  // write.
  const int32_t codeWeb = ligne->IsEmpty() ? 0 : ligne->FieldByName("le_code").AsInteger();
  if (codeWeb <= 0) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier, Format("SELECT ANA_DEB_ORG, ANA_DEB_PIV, ANA_CRE_ORG, ANA_CRE_PIV, ANA_N1, ANA_N2, ANA_N3, ANA_QTE, "
                           "ANA_QTE2 FROM ANALYTIQUE WHERE LE_CODE=%d ORDER BY ANA_CODE",
                           LeCode));
  const KELValSQL& jet = KELValSQLJet::Instance();
  // The block covers the delete and all the inserts, and Terminer comes only after the last one.
  // Keep the delete inside it, otherwise the line could be left without its rows if an insert
  // failed.
  TBlocEcriture bloc = TBlocEcriture::SurBase(web, true);
  KELBdd::ExecuterSQL(web, Format("delete from ANALYTIQUE where le_code=%d", codeWeb));
  for (q->First(); !q->Eof(); q->Next()) {
    const auto montant = [&](const char* Champ) { return KELValSQL::Monnaie(q->FieldByName(Champ).AsCurrency()); };
    KELBdd::ExecuterSQL(
        web, "insert into ANALYTIQUE (ana_deb_org, ana_deb_piv, ana_cre_org, ana_cre_piv, ana_n1, ana_n2, ana_n3, "
             "ana_qte, le_code, ana_qte2) values (" +
                 montant("ANA_DEB_ORG") + ", " + montant("ANA_DEB_PIV") + ", " + montant("ANA_CRE_ORG") + ", " +
                 montant("ANA_CRE_PIV") + ", " + jet.Texte(q->FieldByName("ANA_N1").AsString()) + ", " +
                 jet.Texte(q->FieldByName("ANA_N2").AsString()) + ", " + jet.Texte(q->FieldByName("ANA_N3").AsString()) +
                 ", " + KELValSQL::Double(q->FieldByName("ANA_QTE").AsFloat()) + ", " + std::to_string(codeWeb) + ", " +
                 KELValSQL::Double(q->FieldByName("ANA_QTE2").AsFloat()) + ")");
  }
  bloc.Terminer();
}

// Starts from the general defaults and then narrows them to the accounts that the dossier subjects
// to analytic accounting. The third range is the one set in every case.
void FourchettesAnaParDefaut(TFourchettes& Fourchettes) {
  FourchettesParDefaut(Fourchettes);
  if (ParametreBooleen("PAR_ANA12345")) {
    // One range covers all classes from 1 to 8 here, whatever PAR_ANA6 and PAR_ANA7 say, and the
    // first two ranges keep their defaults.
    Fourchettes[2] = {"1", "899999999999"};
    return;
  }
  Fourchettes[0] = {};
  Fourchettes[1] = {};
  const bool ana6 = ParametreBooleen("PAR_ANA6");
  // Classes 6 and 7 are adjacent, so one range running from "6" to the end of class 7 covers both.
  if (ana6 && ParametreBooleen("PAR_ANA7")) Fourchettes[2] = {"6", "799999999999"};
  else if (ana6) Fourchettes[2] = {"6", "699999999999"};
  else Fourchettes[2] = {"7", "799999999999"};
}

bool GestionAnalytiqueActive() { return NombreNiveauxAna() > 0; }

bool AnalytiqueHierarchique() { return !ParametreBooleen("PAR_ANA_NON_HIERARCHIQUE"); }

// The first character alone decides: "411000" follows PAR_ANA12345, "607" follows PAR_ANA6. The
// test for an empty account must come before the character is read. Any other beginning, such as
// "9", is never subject to it.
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

// The class settings are tested first, which spares the lookup for accounts they exclude. The
// lookup moves the cursor of the data module's COMPTE table. An unknown account is not analytic.
bool CompteAnalytique(const std::string& Compte) {
  if (!CompteSoumisAnalytique(Compte)) return false;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  return comptes.FindKey({Variant(Compte)}) && comptes.FieldByName("CPT_ANA").AsString() == "O";
}

// Creates the sections that the codes call for, one per filled level. In a hierarchy A, B, C gives
// (A), (A, B) and (A, B, C), parents first; otherwise each code becomes a section of its own
// level. Calling it again with the same codes creates nothing more.
void CreerSectionsAnaManquantes(const std::string& Libelle, const std::string& N1, const std::string& N2,
                                const std::string& N3) {
  const std::array<std::string, 3> codes = {Trim(N1), Trim(N2), Trim(N3)};
  // The deepest filled level is the one Libelle describes. With three empty codes this is 1, but
  // the loop then skips every level and nothing is written.
  const int32_t profondeur = !codes[2].empty() ? 3 : !codes[1].empty() ? 2 : 1;
  const bool hierarchique = AnalytiqueHierarchique();
  TKELTable& sections = SectionsPartagees();
  for (int32_t k = 1; k <= 3; ++k) {
    if (codes[static_cast<size_t>(k - 1)].empty()) continue;
    std::array<std::string, 3> cle;
    for (int32_t i = hierarchique ? 1 : k; i <= k; ++i)
      cle[static_cast<size_t>(i - 1)] = codes[static_cast<size_t>(i - 1)];
    // The levels above the deepest get an automatic label, as the caller named only the last one.
    // When k is 3 the third code is filled, so that level is the deepest anyway.
    const bool libelleDonne = k == profondeur || k == 3;
    if (sections.FindKey({Variant(cle[0]), Variant(cle[1]), Variant(cle[2])})) {
      // An existing label is never overwritten: only the deepest section, and only while its label
      // is empty, receives the one given.
      if (sections.FieldByName("SEC_LIB").AsString().empty() && !Libelle.empty() && k == profondeur) {
        KELBdd::EditerEnreg(sections);
        sections.FieldByName("SEC_LIB").SetAsString(Libelle);
        KELBdd::ValiderOuAnnulerEnreg(sections);
      }
      continue;
    }
    KELBdd::AjouterEnreg(sections);
    sections.FieldByName("SEC_N1").SetAsString(cle[0]);
    sections.FieldByName("SEC_N2").SetAsString(cle[1]);
    sections.FieldByName("SEC_N3").SetAsString(cle[2]);
    sections.FieldByName("SEC_LIB").SetAsString(libelleDonne ? Libelle
                                                              : Format("Section créée automatiquement niveau %d", k));
    KELBdd::ValiderOuAnnulerEnreg(sections);
  }
}

// Returns true when the dossier is flat at the end, including when it already was, and false when
// the user declines. Forcer skips both the test and the question, so the caller must have obtained
// consent beforehand.
bool ConvertirAnalytiqueNonHierarchique(bool Forcer) {
  if (!Forcer) {
    if (!AnalytiqueHierarchique()) return true;
    // The last argument makes No the default answer, and anything other than Yes gives up before
    // any write.
    if (KelMessageDlg::Afficher("Cette opération est irréversible, êtes-vous sûr de vouloir continuer ?", mtWarning,
                                mbYesNo, 0, mrNo) != mrYes)
      return false;
  }
  // Sections, flag, key lines and split lines change together or not at all: a failure half-way would leave
  // codes stripped of their parents in a dossier still read as hierarchical.
  TTransactionEcriture conversion(DataModuleBDDCompta().DatabaseD_COMPTA());
  // Three-level rows must go first: (A, B, C) becomes ("", "", C). The next statement does not
  // test SEC_N3, so run first it would turn that row into ("", B, "") and lose C. Then (A, B, "")
  // becomes ("", B, ""), and (A, "", "") needs no change.
  Executer("UPDATE SECTION_ANA SET SEC_N1 = '', SEC_N2 = '' WHERE (SEC_N1 <> '') AND (SEC_N2 <> '') AND (SEC_N3 <> '')");
  Executer("UPDATE SECTION_ANA SET SEC_N1 = '', SEC_N3 = '' WHERE (SEC_N1 <> '') AND (SEC_N2 <> '')");

  // The first row of each code of a level survives with its label; the other rows of that code go.
  std::vector<std::string> suppressions;
  // Dropping the parents can make rows identical: (A, X) and (B, X) both become ("", X, ""). Each
  // query isolates one level and sorts by its code, so equal codes follow one another and
  // comparing with the previous row is enough.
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
    // Keeps the first row from being compared with the initial empty text, which is not a code
    // read from the table.
    bool premier = true;
    std::string precedent;
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName(colonne).AsString();
      if (!premier && code == precedent) {
        // The deletions are only collected here and run after the three queries are finished, so
        // no row is removed from under a query being read. SEC_CODE is used because the three
        // codes no longer tell the duplicates apart.
        suppressions.push_back(
            Format("DELETE * FROM SECTION_ANA WHERE (SEC_CODE = %d)", q->FieldByName("SEC_CODE").AsInteger()));
      } else {
        precedent = code;
        premier = false;
      }
    }
  }
  // Also removes the rows with no code at any level, which designate no section.
  suppressions.push_back("DELETE * FROM SECTION_ANA WHERE (SEC_N1 = \"\") AND (SEC_N2 = \"\") AND (SEC_N3 = \"\")");
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    for (const std::string& s : suppressions) Executer(s);
    bloc.Terminer();
  }
  TKELTable* sections = DataModuleBDDCompta().TableSECTION_ANA();
  // The statements above changed the rows without going through the open table. It has to be
  // refreshed before the restructuring below, which searches it for the placeholder sections and
  // adds them to it.
  if (sections != nullptr) KELBdd::RafraichirTables({sections});

  // The stored flag goes with the rows, in the transaction; the lent table's record, which some stores post
  // on a connection of their own, only once the transaction is kept.
  Executer("UPDATE " + NomTableParametre(AliasDossier) + " SET PAR_ANA_NON_HIERARCHIQUE = TRUE");
  const int32_t niveaux = Parametre().FieldByName("PAR_NIV_ANA").AsInteger();
  // With no level in use there is nothing to fill or empty. The record in memory still reads as
  // hierarchical during this step, which does not matter for the placeholders: their other levels
  // are empty, so the key is the same in both modes.
  if (niveaux > 0 && niveaux <= 3) {
    RestructurerLignesRepartition(niveaux);
    RestructurerAnalytique(niveaux);
  }
  // Must stay after the last change to the base and before the record in memory is touched: a
  // failure above leaves the method without reaching either.
  conversion.Valider();

  TMemTable& parametre = Parametre();
  // A record already being edited or inserted stays in that state, and the Post below then also
  // saves what was pending in it.
  if (parametre.State() == dsBrowse) parametre.Edit();
  // From here on AnalytiqueHierarchique() answers false for the open dossier, and the lookups
  // switch to one key per level.
  parametre.FieldByName("PAR_ANA_NON_HIERARCHIQUE").SetAsBoolean(true);
  parametre.Post();
  return true;
}

}  // namespace kel
