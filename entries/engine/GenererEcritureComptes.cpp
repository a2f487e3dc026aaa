// What the direct generator does with the dossier's chart of accounts around a line: creating on the spot an
// account the line names and the dossier lacks (VAT type, letterable and analytic flags derived from its code
// and the dossier's choices), and giving a just-stored line of an analytic account its split, from the
// account's automatic key, the default key "#ANA", or the analytic entry window a program with windows
// registers.
//
// The dossier-level VAT choices for created accounts are read once per generator. An account created here
// stays when the line that asked for it is then refused.
#include <string>

#include "accounting/Analytique.h"
#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/KELCodes.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

TGenererEcriture::TFenetreSaisieAna& FenetreSaisieAnaEnregistree() {
  static TGenererEcriture::TFenetreSaisieAna fenetre;
  return fenetre;
}

// The default distribution key: one row of 100 % on the section "#ANA".
constexpr const char* CleAnalytiqueDefaut = "#ANA";

}  // namespace

bool TGenererEcriture::DroitCreationCompte(const std::string& Compte) {
  const char* fonction = nullptr;
  switch (TypeCompte(Compte)) {
    case 'C': fonction = "CCCC"; break;
    case 'F': fonction = "CCCF"; break;
    case 'G': fonction = "CCCG"; break;
    default: return true;
  }
  return AutoriserFonctionDossier(CodeCollaborateur(), fonction, CodeDossierEnCours());
}

bool TGenererEcriture::AutoriserCreationCompte(const std::string& Compte) { return DroitCreationCompte(Compte); }

std::string TGenererEcriture::TypeTVACompte(const std::string& CptCode) {
  if (!TypeTVAChargeClient) {
    TypeTVADossierClient = ExisteClientTVAEncaissement() || SaisieEncaissementsClients();
    TypeTVAChargeClient = true;
  }
  if (!TypeTVAChargeFourn) {
    TypeTVADossierFourn = ExisteFournisseurTVAEncaissement() || SaisieDecaissementsFournisseurs();
    TypeTVAChargeFourn = true;
  }
  const char type = TypeCompte(CptCode);
  if (EstComptePrestations(CptCode) || EstCompteAchatPrestations(CptCode) || (type == 'C' && TypeTVADossierClient) ||
      (type == 'F' && TypeTVADossierFourn))
    return "E";
  return "D";
}

std::string TGenererEcriture::CompteLettrable(const std::string& CptCode) {
  if (EstCompteTiers(CptCode) || CptCode.rfind("401", 0) == 0 || CptCode.rfind("411", 0) == 0) return "O";
  return "N";
}

void TGenererEcriture::CreerCompteLigne(const std::string& CptCode, const std::string& Libelle) {
  // Without an operator the account stays as created.
  CreerCompteDossier(CptCode, Libelle, TypeTVACompte(CptCode), GenCompteAuto, FAutoriserCreationCptSansFct,
                     CreationCpt67AvecAna, ListMsgGen);
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (comptes.State() != dsBrowse) KELBdd::ValiderOuAnnulerEnreg(comptes);
}

bool TGenererEcriture::CreerCompteDossier(const std::string& CptCode, const std::string& Libelle,
                                          const std::string& TypeTVA, bool CreationAuto, bool AutoriserSansFct,
                                          bool Cpt67Ana, std::vector<std::string>* Messages) {
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  KELBdd::AjouterEnreg(comptes);
  comptes.FieldByName("CPT_CODE").SetAsString(CptCode);
  comptes.FieldByName("CPT_CATEG").SetAsString(std::string(1, TypeCompte(CptCode)));
  comptes.FieldByName("CPT_LIB").SetAsString(Libelle);
  comptes.FieldByName("CPT_TYPE_TVA").SetAsString(TypeTVA);
  comptes.FieldByName("CPT_LETTRABLE").SetAsString(CompteLettrable(CptCode));
  if (Cpt67Ana && !CptCode.empty() && (CptCode[0] == '6' || CptCode[0] == '7') && CompteSoumisAnalytique(CptCode))
    comptes.FieldByName("CPT_ANA").SetAsString("O");
  KELBdd::ValiderOuAnnulerEnreg(comptes);
  if (!comptes.FindKey({Variant(CptCode)})) throw EGestion("Impossible de créer le compte !");

  if (CreationAuto) {
    if (Messages != nullptr) Messages->push_back(Format("Compte Créé: [%s] %s", CptCode, Libelle));
    return true;
  }
  TModifCompte fenetre;
  fenetre.FTableCompte = &comptes;
  fenetre.FModifNum = false;
  fenetre.FAutoriserCreationSansFct = AutoriserSansFct;
  for (;;) {
    KELBdd::EditerEnreg(comptes);
    if (fenetre.Executer(TModifCompte::ongletCompte)) return true;
    KelMessageDlg::Afficher("Vous devez impérativement valider le compte !", mtWarning, mbOKSeul);
    // Without an operator the window can never be confirmed.
    if (!fenetre.OperateurPresent()) return false;
  }
}

void TGenererEcriture::CalculerAnalytiqueLigne(TLigneEcriture& Ligne) {
  // An exported line is not stored: there is no row to split, and the dossier is left untouched.
  if (ExportIN()) return;
  if (!FAnalytique || NePasCalculerAna || !CompteAnalytique(Ligne.CPT_CODE)) return;
  if (Ligne.ListeAnalytique && Ligne.ListeAnalytique->GetCount() > 0) return;
  // The stored line is the one the line store wrote last.
  const int32_t leCode = FDerLeCode;
  const std::string cle = CleRepartitionAutoCompte(Ligne.CPT_CODE);
  if (!cle.empty()) {
    RepartirAnalytiqueParCle(leCode, cle);
  } else if (SaisieAnaAuto) {
    CreerCleAnalytiqueDefaut();
    if (ListMsgGen != nullptr)
      ListMsgGen->push_back(Format("Aucune clé de répartition automatique trouvé pour le compte '%s', utilisation "
                                   "de la clé par défaut '#ANA'",
                                   Ligne.CPT_CODE));
    RepartirAnalytiqueParCle(leCode, CleAnalytiqueDefaut);
  } else if (AfficherSaisieAna && FenetreSaisieAnaEnregistree()) {
    // The line is already in the list: found by its code wherever it was inserted.
    int32_t index = IndiceLigneParCode(leCode);
    if (index < 0) index = static_cast<int32_t>(LE.size()) - 1;
    const int32_t origine = Ligne.Origine_Ana_LE_CODE;
    FenetreSaisieAnaEnregistree()(*this, index, origine);
  }
}

void TGenererEcriture::DefinirFenetreSaisieAna(TFenetreSaisieAna Fenetre) {
  FenetreSaisieAnaEnregistree() = std::move(Fenetre);
}

const TGenererEcriture::TFenetreSaisieAna& TGenererEcriture::FenetreSaisieAna() { return FenetreSaisieAnaEnregistree(); }

void TGenererEcriture::CreerCleAnalytiqueDefaut() {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT COUNT(CR_CODE) AS CRDEFAUT FROM CLE_REPARTITION WHERE CR_CODE = '#ANA'");
  const int32_t nombre = requete->FieldByName("CRDEFAUT").AsInteger();
  requete.reset();
  if (nombre != 0) return;
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB) VALUES ('#ANA', 'Clé analytique par défaut')");
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO LIGNE_REPARTITION (LR_REPARTITION, LR_ORDRE, CR_CODE, LR_N1) VALUES (100, 0, "
                      "'#ANA', '#ANA')");
}

}  // namespace kel
