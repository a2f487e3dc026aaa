// The preview of the assistant generator's pending content (see EditionEcrituresAssistant.h).
#include "entries/assistants/EditionEcrituresAssistant.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

std::function<void(TEditionEcrituresAssistant&)> AfficherEditionEcrituresAssistant;

namespace {

constexpr const char* AliasTempEdition = "DB_TEMP";

const char* const MoisEdition[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                     "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

std::string CleCentralisation(const std::string& Compte) {
  std::string cle = std::string(1, TypeCompte(Compte)) + Compte;
  if (cle.size() < 14) cle.append(14 - cle.size(), '0');
  return cle;
}

std::string MontantEdition(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaireSansZero); }

}  // namespace

// ---- TListeCentralisation ---------------------------------------------------------------------------------

TCentralisation TListeCentralisation::Lire(int32_t Index) const {
  if (Index < 0 || Index >= Nombre()) return {};
  return FListe[static_cast<size_t>(Index)];
}

void TListeCentralisation::Additionner(const TCentralisation& Valeur) {
  for (TCentralisation& c : FListe) {
    if (c.Compte != Valeur.Compte) continue;
    c.Debit = KELFormater::ArrondiMonnetaire(c.Debit + Valeur.Debit);
    c.Credit = KELFormater::ArrondiMonnetaire(c.Credit + Valeur.Credit);
    return;
  }
  FListe.push_back(Valeur);
}

void TListeCentralisation::Trier() {
  std::stable_sort(FListe.begin(), FListe.end(), [](const TCentralisation& a, const TCentralisation& b) {
    return CleCentralisation(a.Compte) < CleCentralisation(b.Compte);
  });
}

// ---- Preview ------------------------------------------------------------------------------------------------

TEditionEcrituresAssistant::TEditionEcrituresAssistant(TGenererEcritureAssistant& Generateur)
    : FGenerateur(Generateur),
      FTableEdition(KELBdd::CreerTable(AliasTempEdition, Generateur.NomTableTmp(), "ORDRE_CODE", false, mcComplet)) {}

TEditionEcrituresAssistant::~TEditionEcrituresAssistant() {
  try {
    Fermer();
  } catch (...) {
  }
}

void TEditionEcrituresAssistant::Fermer() {
  FkbmMemTableExtraComptable.reset();
  AlimenterkbmMemTableExtraComptable = true;
  if (FTableEdition->Active()) FTableEdition->Close();
}

std::string TEditionEcrituresAssistant::LibelleRegroupement(const std::string& Code) {
  if (AlimenterkbmMemTableExtraComptable) {
    AlimenterkbmMemTableExtraComptable = false;
    try {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_C_PLAQVR", "SELECT DISTINCT REG_STAT, REG_LIB FROM REGROUPEMENT WHERE REG_STAT <> ''");
      auto table = std::make_unique<TMemTable>();
      table->LoadFromDataSet(*q, mtcpoStructure);
      FkbmMemTableExtraComptable = std::move(table);
    } catch (const std::exception&) {
      // Without the booklet commons the blank labels stay blank.
    }
  }
  TMemTable* table = FkbmMemTableExtraComptable.get();
  if (table == nullptr || !table->Locate("REG_STAT", {Variant(Code)}, 0)) return std::string();
  return table->FieldByName("REG_LIB").AsString();
}

void TEditionEcrituresAssistant::Preparer() {
  FEnTetes.clear();
  FGroupes.clear();
  TKELDataBase* temp = TKELDataBase::ChercherDataBase(AliasTempEdition);
  const std::string table = FGenerateur.NomTableTmp();
  if (temp == nullptr || !KELBdd::ExisteTable(AliasTempEdition, table)) return;
  TKELTable& edition = *FTableEdition;
  KELBdd::ExecuterSQL(*temp, "DELETE FROM " + table + " WHERE TYPE_EDITION = 'CENTRALISATION'");
  KELBdd::RafraichirTables({&edition});
  TListeCentralisation centralisation;
  int32_t annee = 0, mois = 0;
  std::string journal, monnaie;
  for (edition.First(); !edition.Eof(); edition.Next()) {
    if (edition.FieldByName("TYPE_EDITION").AsString() != "DETAIL") continue;
    centralisation.Additionner({edition.FieldByName("CPT_CODE").AsString(), edition.FieldByName("LE_DEB_PIV").AsCurrency(),
                                edition.FieldByName("LE_CRE_PIV").AsCurrency()});
    journal = edition.FieldByName("JNL_CODE").AsString();
    annee = edition.FieldByName("ECR_ANNEE").AsInteger();
    mois = edition.FieldByName("ECR_MOIS").AsInteger();
    monnaie = edition.FieldByName("ECR_MON").AsString();
  }
  centralisation.Trier();
  const KELValSQL& sql = KELValSQLJet::Instance();
  for (int32_t i = 0; i < centralisation.Nombre(); ++i) {
    const TCentralisation c = centralisation.Lire(i);
    KELBdd::ExecuterSQL(*temp, Format("INSERT INTO %s (TYPE_EDITION, ORDRE_EDITION, JNL_CODE, ECR_ANNEE, ECR_MOIS, "
                                      "ECR_MON, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, TVA_CODE, LE_DATE_TVA) VALUES "
                                      "('CENTRALISATION', 2, %s, %d, %d, %s, %s, %s, %s, '', 0)",
                                      table, sql.Texte(journal), annee, mois, sql.Texte(monnaie), sql.Texte(c.Compte),
                                      KELValSQL::Monnaie(c.Debit), KELValSQL::Monnaie(c.Credit)));
  }
  if (centralisation.Nombre() > 0) KELBdd::RafraichirTables({&edition});
  FGenerateur.SetTransfert(false);

  FEnTetes = {RaisonSocialeCabinet(), Format(" %s - %s ", RepertoireDossierEnCours(), NomDossier()),
              FGenerateur.SousTitre,
              FGenerateur.DateEdition != 0 ? Format("Au %s", DateToStr(FGenerateur.DateEdition))
                                           : LibellePeriodeTraitement()};
  if (!DossierNonExprimeEnEuro()) FEnTetes.push_back("Exprimé en " + LibelleMonnaie(MonnaieDossier()));

  // The groups in the order of the index: entries by journal, year, month and entry, then the
  // centralisation, then the extra-accounting values.
  const char monnaieDossier = MonnaieDossier();
  const bool factures = NumerotationFactureActive();
  int32_t ecriturePrecedente = -1;
  for (edition.First(); !edition.Eof(); edition.Next()) {
    const auto champ = [&edition](const char* Nom) -> TField& { return edition.FieldByName(Nom); };
    const std::string genre = champ("TYPE_EDITION").AsString();
    const std::string jnl = champ("JNL_CODE").AsString();
    if (genre == "DETAIL") {
      const int32_t numEcr = champ("NUM_ECR").AsInteger();
      const std::string mon = champ("ECR_MON").AsString();
      const bool devise = !mon.empty() && mon[0] != monnaieDossier;
      if (FGroupes.empty() || FGroupes.back().Genre != TGenreGroupeEdition::Ecriture || numEcr != ecriturePrecedente) {
        TGroupeEdition g;
        g.Titre = jnl + " - " + LibelleJournal(jnl);
        const int32_t m = champ("ECR_MOIS").AsInteger();
        g.MoisAnnee = (m >= 1 && m <= 12 ? KELChaine::ConvertirEnMajuscule(MoisEdition[m - 1]) : std::string()) + " " +
                      std::to_string(champ("ECR_ANNEE").AsInteger());
        g.Colonnes = {"Jour", "Pièce", "Libellé écriture", "Compte", "Intitulé", "Débit", "Crédit",
                      devise ? "Montant Saisi" : "Lett."};
        FGroupes.push_back(std::move(g));
        ecriturePrecedente = numEcr;
      }
      std::string libelle = champ("LE_LIB").AsString();
      const std::string facture = Trim(champ("LE_FACTURE").AsString());
      if (factures && !facture.empty()) libelle = Trim(libelle).empty() ? facture : facture + " - " + Trim(libelle);
      const std::string compte = champ("CPT_CODE").AsString();
      std::string derniere;
      if (devise) {
        const Currency deb = champ("LE_DEB_ORG").AsCurrency();
        derniere = MontantEdition(deb != Currency() ? deb : champ("LE_CRE_ORG").AsCurrency()) + " " + mon;
      } else {
        derniere = champ("LE_LET").AsString();
        if (champ("LE_LETP1").AsBoolean()) derniere += "*";
        if (champ("LE_LET_PARTIEL").AsBoolean()) derniere += "p";
      }
      FGroupes.back().Lignes.push_back({champ("LE_JOUR").AsString(), champ("LE_PIECE").AsString(), libelle, compte,
                                        LibelleCompte(compte, 0), MontantEdition(champ("LE_DEB_PIV").AsCurrency()),
                                        MontantEdition(champ("LE_CRE_PIV").AsCurrency()), derniere});
    } else if (genre == "CENTRALISATION") {
      if (FGroupes.empty() || FGroupes.back().Genre != TGenreGroupeEdition::Centralisation) {
        TGroupeEdition g;
        g.Genre = TGenreGroupeEdition::Centralisation;
        g.Titre = jnl + " - " + LibelleJournal(jnl);
        g.TitreGroupe = "**** Centralisation ****";
        g.Colonnes = {"Compte", "Débit", "Crédit"};
        FGroupes.push_back(std::move(g));
      }
      TGroupeEdition& g = FGroupes.back();
      const Currency deb = champ("LE_DEB_PIV").AsCurrency(), cre = champ("LE_CRE_PIV").AsCurrency();
      g.TotalDebit = KELFormater::ArrondiMonnetaire(g.TotalDebit + deb);
      g.TotalCredit = KELFormater::ArrondiMonnetaire(g.TotalCredit + cre);
      g.Lignes.push_back({champ("CPT_CODE").AsString(), MontantEdition(deb), MontantEdition(cre)});
    } else if (genre == "EXTRA_COMPTABLE") {
      if (FGroupes.empty() || FGroupes.back().Genre != TGenreGroupeEdition::ExtraComptable) {
        TGroupeEdition g;
        g.Genre = TGenreGroupeEdition::ExtraComptable;
        g.Titre = "Données extra-comptables";
        g.TitreGroupe = "**** EXTRA-COMPTABLE ****";
        g.Colonnes = {"Code", "Mois", "Intitulé", "N", "N-1", "N-2"};
        FGroupes.push_back(std::move(g));
      }
      const std::string code = champ("EC_CODE").AsString();
      std::string libelle = champ("EC_LIB").AsString();
      if (Trim(libelle).empty()) libelle = LibelleRegroupement(code);
      FGroupes.back().Lignes.push_back({code, champ("EC_MOIS").AsString(), libelle,
                                        MontantEdition(champ("EC_V0").AsCurrency()),
                                        MontantEdition(champ("EC_V1").AsCurrency()),
                                        MontantEdition(champ("EC_V2").AsCurrency())});
    }
  }
}

void TEditionEcrituresAssistant::ProposerGeneration() {
  const bool extraSeul = FGenerateur.NombreExtraComptable() > 0 && FGenerateur.NombreEcriture() == 0 &&
                         FGenerateur.NombreEcrCentralise() == 0;
  if (KelMessageDlg::Afficher(extraSeul ? "Voulez-vous générer les extra-comptables ?"
                                        : "Voulez-vous générer les écritures comptables ?",
                              mtConfirmation, mbYesNo) == mrYes)
    FGenerateur.Generer(true);
}

void TEditionEcrituresAssistant::Exporter() { FGenerateur.ExporterIN(""); }

void TGenererEcritureAssistant::Previsualiser() {
  if (NombreEcritureAGenerer() == 0) {
    KelMessageDlg::Afficher("Il n'y a pas d'écriture à générer !", mtWarning, mbOKSeul);
    return;
  }
  TEditionEcrituresAssistant edition(*this);
  edition.Preparer();
  if (AfficherEditionEcrituresAssistant) AfficherEditionEcrituresAssistant(edition);
}

}  // namespace kel
