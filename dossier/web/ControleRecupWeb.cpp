// The balance control between the dossier and its web copy (see ControleRecupWeb.h).
#include "dossier/web/ControleRecupWeb.h"

#include <map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ReglagesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

TFenetreControleRecupWeb& FenetreControle() {
  static TFenetreControleRecupWeb fenetre;
  return fenetre;
}

Currency ArrondiControle(double Valeur) { return KELFormater::ArrondiMonnetaire(Valeur); }
Currency ArrondiControle(Currency Valeur) { return KELFormater::ArrondiMonnetaire(Valeur); }

std::vector<TSommesCompte> LireSommes(TKELQuery& Requete, int& Position, int Maximum,
                                      const std::function<void(int, int)>& Avancement) {
  std::vector<TSommesCompte> sommes;
  for (Requete.First(); !Requete.Eof(); Requete.Next()) {
    sommes.push_back({Requete.FieldByName("CPT_CODE").AsString(), Requete.FieldByName("CPT_LIB").AsString(),
                      Requete.FieldByName("SOMME_DEBIT").AsFloat(), Requete.FieldByName("SOMME_CREDIT").AsFloat()});
    if (Avancement) Avancement(++Position, Maximum);
  }
  return sommes;
}

}  // namespace

int32_t TControleRecupWeb::ObtenirDerniereEcritureWeb() {
  auto q = KELBdd::CreerRequete(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                                "SELECT MAX(ECR_CODE) as MAX_ECR FROM ECRITURE WHERE (ECR_CODE_MDB > 0)");
  return q->FieldByName("MAX_ECR").AsInteger();
}

std::string TControleRecupWeb::ConditionPeriode(int32_t Mode, TDateTime DateValeur) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(DateValeur, annee, mois, jour);
  switch (Mode) {
    case 1:
    case 2:
    case 4:
      return Format("WHERE (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d))", annee, mois, jour);
    case 3:
      return Format("WHERE ((ECR_DATE_VAL <> 0) AND (ECR_DATE_VAL <= DATESERIAL(%d, %d, %d)))", annee, mois, jour);
    default:
      return {};
  }
}

std::string TControleRecupWeb::RequeteLocale(const std::string& Condition) {
  return Format("SELECT LIGNE_ECRITURE.CPT_CODE, COMPTE.CPT_LIB, Sum(LIGNE_ECRITURE.LE_DEB_ORG) AS SOMME_DEBIT, "
                "Sum(LIGNE_ECRITURE.LE_CRE_ORG) AS SOMME_CREDIT FROM ECRITURE INNER JOIN (LIGNE_ECRITURE INNER JOIN "
                "COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
                "%s GROUP BY LIGNE_ECRITURE.CPT_CODE, COMPTE.CPT_LIB;",
                Condition);
}

std::string TControleRecupWeb::RequeteWeb(int32_t DerEcritureIVolta, const std::string& Condition) {
  if (DerEcritureIVolta <= 0) return RequeteLocale(Condition);
  return Format("SELECT LIGNE_ECRITURE.CPT_CODE, COMPTE.CPT_LIB, Sum(LIGNE_ECRITURE.LE_DEB_ORG) AS SOMME_DEBIT, "
                "Sum(LIGNE_ECRITURE.LE_CRE_ORG) AS SOMME_CREDIT FROM ECRITURE INNER JOIN (COMPTE RIGHT JOIN "
                "LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = "
                "LIGNE_ECRITURE.ECR_CODE WHERE (ECRITURE.ECR_CODE <= %d) AND (ECR_CODE_MDB > 0) GROUP BY "
                "LIGNE_ECRITURE.CPT_CODE, COMPTE.CPT_LIB;",
                DerEcritureIVolta);
}

std::string TControleRecupWeb::TexteModePublication(int32_t Mode, TDateTime DateValeur, const std::string& Precedent) {
  const std::string date = DateToStr(DateValeur);
  switch (Mode) {
    case 0: return "Consultation des comptes actualisée en temps réel";
    case 1: return Format("Consultation des comptes actualisée à la révision du %s", date);
    case 2: return Format("Consultation des comptes actualisée à la déclaration du %s", date);
    case 3: return Format("Consultation des comptes actualisée à la validation du %s", date);
    case 4: return Format("Consultation des comptes actualisée à la date du %s", date);
    default: return Precedent;
  }
}

void TControleRecupWeb::Comparer(const std::vector<TSommesCompte>& Locales, const std::vector<TSommesCompte>& Web) {
  FControlOK = false;
  FLocal = FWeb = FEcarts = {};
  std::map<std::string, TLigneControleRecupWeb> lignes;
  for (const TSommesCompte& s : Locales) {
    TLigneControleRecupWeb& l = lignes[s.CPT_CODE];
    l = {};
    l.CPT_CODE = s.CPT_CODE;
    l.CPT_LIB = s.CPT_LIB;
    l.SOMME_DEBIT = ArrondiControle(s.SOMME_DEBIT);
    l.SOMME_CREDIT = ArrondiControle(s.SOMME_CREDIT);
    l.SOLDE = ArrondiControle(s.SOMME_DEBIT - s.SOMME_CREDIT);
    l.ECART_DEBIT = l.SOMME_DEBIT;
    l.ECART_CREDIT = l.SOMME_CREDIT;
    l.ECART_SOLDE = l.SOLDE;
    FLocal.Debit = ArrondiControle(FLocal.Debit + l.SOMME_DEBIT);
    FLocal.Credit = ArrondiControle(FLocal.Credit + l.SOMME_CREDIT);
    FLocal.Solde = ArrondiControle(FLocal.Solde + l.SOLDE);
  }
  if (!Web.empty()) {
    bool ecart = false;
    for (const TSommesCompte& s : Web) {
      auto it = lignes.find(s.CPT_CODE);
      if (it == lignes.end()) {
        // An account the dossier does not hold.
        it = lignes.emplace(s.CPT_CODE, TLigneControleRecupWeb{}).first;
        it->second.CPT_CODE = s.CPT_CODE;
        it->second.CPT_LIB = s.CPT_LIB;
        ecart = true;
      }
      TLigneControleRecupWeb& l = it->second;
      l.SOMME_DEBIT_I = ArrondiControle(s.SOMME_DEBIT);
      l.SOMME_CREDIT_I = ArrondiControle(s.SOMME_CREDIT);
      l.SOLDE_I = ArrondiControle(s.SOMME_DEBIT - s.SOMME_CREDIT);
      l.ECART_DEBIT = ArrondiControle(l.SOMME_DEBIT - l.SOMME_DEBIT_I);
      l.ECART_CREDIT = ArrondiControle(l.SOMME_CREDIT - l.SOMME_CREDIT_I);
      l.ECART_SOLDE = ArrondiControle(l.SOLDE - l.SOLDE_I);
      if (l.ECART_DEBIT.Brut() != 0 || l.ECART_CREDIT.Brut() != 0 || l.ECART_SOLDE.Brut() != 0) ecart = true;
      FWeb.Debit = ArrondiControle(FWeb.Debit + l.SOMME_DEBIT_I);
      FWeb.Credit = ArrondiControle(FWeb.Credit + l.SOMME_CREDIT_I);
      FWeb.Solde = ArrondiControle(FWeb.Solde + l.SOLDE_I);
    }
    FControlOK = !ecart;
  }
  FEcarts = {FLocal.Debit - FWeb.Debit, FLocal.Credit - FWeb.Credit, FLocal.Solde - FWeb.Solde};
  FLignes.clear();
  for (auto& [code, ligne] : lignes) FLignes.push_back(std::move(ligne));
}

void TControleRecupWeb::LancerControle(int32_t DerEcritureIVolta, const std::function<void(int, int)>& Avancement) {
  const std::string condition = ConditionPeriode(ModePublicationIVolte(), DateValeurIVolte());
  auto locale = KELBdd::CreerRequete("DB_D_COMPTA", RequeteLocale(condition));
  auto web = KELBdd::CreerRequete(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                                  RequeteWeb(DerEcritureIVolta, condition));
  const int maximum = locale->RecordCount() + web->RecordCount();
  int position = 0;
  if (Avancement) Avancement(position, maximum);
  const std::vector<TSommesCompte> sommesLocales = LireSommes(*locale, position, maximum, Avancement);
  const std::vector<TSommesCompte> sommesWeb = LireSommes(*web, position, maximum, Avancement);
  Comparer(sommesLocales, sommesWeb);
}

std::vector<TLigneControleRecupWeb> TControleRecupWeb::LignesAvecEcart() const {
  std::vector<TLigneControleRecupWeb> r;
  for (const TLigneControleRecupWeb& l : FLignes)
    if (l.ECART_SOLDE.Brut() != 0) r.push_back(l);
  return r;
}

std::string TControleRecupWeb::Message() const {
  return FControlOK ? "Le contrôle n'a décelé aucun écart." : "Le contrôle a décelé des écarts.";
}

void DefinirFenetreControleRecupWeb(TFenetreControleRecupWeb Fenetre) { FenetreControle() = std::move(Fenetre); }
bool FenetreControleRecupWebInstallee() { return static_cast<bool>(FenetreControle()); }

bool ControlerIntegrationWeb(int32_t DerEcrIVolta, bool ForcerAffichage) {
  if (!DataModuleBDDCompta().ParIVolta()) return true;
  TControleRecupWeb controle;
  // The comparison runs in the wait window ("Patientez", "Traitement en cours..."), its bar over the rows read.
  TAttente attente;
  attente.SurTraitement = [&](TAttente* Sender) {
    controle.LancerControle(DerEcrIVolta, [Sender](int Position, int Maximum) {
      if (Sender == nullptr) return;
      if (Sender->ValeurMax() != Maximum) Sender->SetValeurMax(Maximum);
      Sender->SetPosition(Position);
    });
  };
  attente.Executer();
  if (ForcerAffichage || !controle.ControlOK()) {
    if (FenetreControle())
      FenetreControle()(controle);
    else if (!controle.ControlOK())
      KELLog::Signaler(Format("Contrôle de l'intégration i-Praxova : %s (%d compte(s) en écart)", controle.Message(),
                              static_cast<int>(controle.LignesAvecEcart().size())));
  }
  return controle.ControlOK();
}

}  // namespace kel
