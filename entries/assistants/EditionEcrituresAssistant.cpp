// The preview of the assistant generator's pending content (see EditionEcrituresAssistant.h).
#include "entries/assistants/EditionEcrituresAssistant.h"

#include <algorithm>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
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
#include "ui/KelMessageDlg.h"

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

// The regrouping labels of the statement codes, read once per preview from the booklet commons.
std::map<std::string, std::string> LibellesRegroupement() {
  std::map<std::string, std::string> libelles;
  try {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PLAQVR", "SELECT DISTINCT REG_STAT, REG_LIB FROM REGROUPEMENT WHERE REG_STAT <> ''");
    for (; !q->Eof(); q->Next()) libelles.emplace(q->FieldByName("REG_STAT").AsString(), q->FieldByName("REG_LIB").AsString());
  } catch (const std::exception&) {
    // Without the booklet commons the blank labels stay blank.
  }
  return libelles;
}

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
    : FGenerateur(Generateur) {}

void TEditionEcrituresAssistant::Preparer() {
  const std::string table = FGenerateur.NomTableTmp();
  TKELDataBase* temp = TKELDataBase::ChercherDataBase(AliasTempEdition);
  if (temp == nullptr) return;
  KELBdd::ExecuterSQL(*temp, "DELETE FROM " + table + " WHERE TYPE_EDITION = 'CENTRALISATION'");
  TListeCentralisation centralisation;
  int32_t annee = 0, mois = 0;
  std::string journal, monnaie;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasTempEdition, "SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON FROM " + table +
                              " WHERE TYPE_EDITION = 'DETAIL' ORDER BY TMP_CODE");
    for (; !q->Eof(); q->Next()) {
      centralisation.Additionner({q->FieldByName("CPT_CODE").AsString(), q->FieldByName("LE_DEB_PIV").AsCurrency(),
                                  q->FieldByName("LE_CRE_PIV").AsCurrency()});
      journal = q->FieldByName("JNL_CODE").AsString();
      annee = q->FieldByName("ECR_ANNEE").AsInteger();
      mois = q->FieldByName("ECR_MOIS").AsInteger();
      monnaie = q->FieldByName("ECR_MON").AsString();
    }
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
  FGenerateur.SetTransfert(false);

  FEnTetes = {RaisonSocialeCabinet(), Format(" %s - %s ", RepertoireDossierEnCours(), NomDossier()),
              FGenerateur.SousTitre,
              FGenerateur.DateEdition != 0 ? Format("Au %s", DateToStr(FGenerateur.DateEdition))
                                           : LibellePeriodeTraitement(),
              "Edition provisoire"};
  if (!DossierNonExprimeEnEuro()) FEnTetes.push_back("Exprimé en " + LibelleMonnaie(MonnaieDossier()));

  // The groups in the order of the index "ORDRE_CODE".
  FGroupes.clear();
  const char monnaieDossier = MonnaieDossier();
  const bool factures = NumerotationFactureActive();
  std::map<std::string, std::string> regroupements;
  bool regroupementsLus = false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasTempEdition, "SELECT * FROM " + table +
                            " ORDER BY ORDRE_EDITION, JNL_CODE, ECR_ANNEE, ECR_MOIS, NUM_ECR, LE_JOUR, TMP_CODE");
  int32_t ecriturePrecedente = -1;
  for (; !q->Eof(); q->Next()) {
    const std::string genre = q->FieldByName("TYPE_EDITION").AsString();
    const std::string jnl = q->FieldByName("JNL_CODE").AsString();
    if (genre == "DETAIL") {
      const int32_t numEcr = q->FieldByName("NUM_ECR").AsInteger();
      const std::string mon = q->FieldByName("ECR_MON").AsString();
      const bool devise = !mon.empty() && mon[0] != monnaieDossier;
      if (FGroupes.empty() || FGroupes.back().Genre != TGenreGroupeEdition::Ecriture || numEcr != ecriturePrecedente) {
        TGroupeEdition g;
        g.Titre = jnl + " - " + LibelleJournal(jnl);
        const int32_t m = q->FieldByName("ECR_MOIS").AsInteger();
        g.MoisAnnee = (m >= 1 && m <= 12 ? KELChaine::ConvertirEnMajuscule(MoisEdition[m - 1]) : std::string()) + " " +
                      std::to_string(q->FieldByName("ECR_ANNEE").AsInteger());
        g.Colonnes = {"Jour", "Pièce", "Libellé écriture", "Compte", "Intitulé", "Débit", "Crédit",
                      devise ? "Montant Saisi" : "Lett."};
        FGroupes.push_back(std::move(g));
        ecriturePrecedente = numEcr;
      }
      std::string libelle = q->FieldByName("LE_LIB").AsString();
      const std::string facture = Trim(q->FieldByName("LE_FACTURE").AsString());
      if (factures && !facture.empty()) libelle = Trim(libelle).empty() ? facture : facture + " - " + Trim(libelle);
      const std::string compte = q->FieldByName("CPT_CODE").AsString();
      std::string derniere;
      if (devise) {
        const Currency deb = q->FieldByName("LE_DEB_ORG").AsCurrency();
        derniere = MontantEdition(deb != Currency() ? deb : q->FieldByName("LE_CRE_ORG").AsCurrency()) + " " + mon;
      } else {
        derniere = q->FieldByName("LE_LET").AsString();
        const bool np1 = q->FieldByName("LE_LETP1").AsBoolean(), partiel = q->FieldByName("LE_LET_PARTIEL").AsBoolean();
        if (np1) derniere += "*";
        if (partiel) derniere += "p";
      }
      FGroupes.back().Lignes.push_back({q->FieldByName("LE_JOUR").AsString(), q->FieldByName("LE_PIECE").AsString(),
                                        libelle, compte, LibelleCompte(compte, 0),
                                        MontantEdition(q->FieldByName("LE_DEB_PIV").AsCurrency()),
                                        MontantEdition(q->FieldByName("LE_CRE_PIV").AsCurrency()), derniere});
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
      const Currency deb = q->FieldByName("LE_DEB_PIV").AsCurrency(), cre = q->FieldByName("LE_CRE_PIV").AsCurrency();
      g.TotalDebit = KELFormater::ArrondiMonnetaire(g.TotalDebit + deb);
      g.TotalCredit = KELFormater::ArrondiMonnetaire(g.TotalCredit + cre);
      g.Lignes.push_back({q->FieldByName("CPT_CODE").AsString(), MontantEdition(deb), MontantEdition(cre)});
    } else if (genre == "EXTRA_COMPTABLE") {
      if (FGroupes.empty() || FGroupes.back().Genre != TGenreGroupeEdition::ExtraComptable) {
        TGroupeEdition g;
        g.Genre = TGenreGroupeEdition::ExtraComptable;
        g.Titre = "Données extra-comptables";
        g.TitreGroupe = "**** EXTRA-COMPTABLE ****";
        g.Colonnes = {"Code", "Mois", "Libellé", "N", "N-1", "N-2"};
        FGroupes.push_back(std::move(g));
      }
      const std::string code = q->FieldByName("EC_CODE").AsString();
      std::string libelle = q->FieldByName("EC_LIB").AsString();
      if (Trim(libelle).empty()) {
        if (!regroupementsLus) {
          regroupements = LibellesRegroupement();
          regroupementsLus = true;
        }
        if (const auto it = regroupements.find(code); it != regroupements.end()) libelle = it->second;
      }
      FGroupes.back().Lignes.push_back({code, q->FieldByName("EC_MOIS").AsString(), libelle,
                                        MontantEdition(q->FieldByName("EC_V0").AsCurrency()),
                                        MontantEdition(q->FieldByName("EC_V1").AsCurrency()),
                                        MontantEdition(q->FieldByName("EC_V2").AsCurrency())});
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
