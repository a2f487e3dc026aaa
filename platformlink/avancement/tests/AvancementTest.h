// The progress feed's tests: a progress table double that records every call as a line, and a dossier opened
// for the accounting and year-end applications on the store of the case, with the double installed, the
// firm working with the client component, the dossier known to it, and the functions of the filing steps
// granted.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/avancement/U_AvancementCompta.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel::test {

namespace KQ = KELQuibClientCOM;

// Zero stands for "no date" and prints as "-", so a recorded line keeps the same number of fields.
// Otherwise the date is split and padded: 1 February 2025 gives "20250201".
inline std::string DateCourte(double D) {
  if (D == 0) return "-";
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  char t[16];
  std::snprintf(t, sizeof t, "%04d%02d%02d", a, m, j);
  return t;
}

// The progress table: each call becomes a line ("V CODE|AAAAMM|journal|nb or amount|planned|done|number|
// ACS|ARS|recipient" for a value).
class TAvancementEnregistre : public KQ::KELAvancement {
public:
  std::string errmsg() override { return "refusé"; }
  std::string errmsgcomplet() override { return ""; }
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override {
    // Recorded before the answer is given, so a refused connection still shows in Appels.
    Appels.push_back("Connect");
    return ConnexionAcceptee;
  }
  bool SetCodeDossier(const std::string& Code) override {
    Appels.push_back("SetCodeDossier " + Code);
    return DossierConnu;
  }
  void Deconnect() override { Appels.push_back("Deconnect"); }
  // Leaves no line, unlike Deconnect, so a purge made after the disconnection does not disturb a
  // check on Appels.back().
  void SupprimerConnexionsEnAttente() override {}
  bool AjouteCodeFamille(const std::shared_ptr<KQ::AvancementCodeFamille>& F) override {
    // Goes to Familles alone; declaring a family does not appear among Appels.
    Familles.push_back(F->Code + "|" + F->Libelle + "|" + std::to_string(F->TypeNET) + "|" +
                       std::to_string(F->SousType));
    return true;
  }
  bool AjouteCode(const std::shared_ptr<KQ::AvancementCode>& C) override {
    // The two flags make a two-letter ending: "NJ" when both are set, "N-" when the journal is not
    // required.
    Codes.push_back(C->CodeFamille + "|" + C->CodeProd + "|" + C->Libelle + "|" + C->Description + "|" +
                    (C->NicObligatoire ? "N" : "-") + (C->JournalObligatoire ? "J" : "-"));
    return true;
  }
  int32_t AjouteValeur(const std::shared_ptr<KQ::AvancementValeur>& V) override {
    // Thrown before anything is stored, so the refused value is in neither Valeurs nor Appels.
    if (V->CodeProd == Refuse) throw Exception("refus");
    char montant[32];
    std::snprintf(montant, sizeof montant, "%.2f", V->Montant);
    // An amount prints with two decimals, a count with a leading n: 2 gives "2.00" as an amount
    // and "n2" as a count.
    const std::string quantite = V->MontantDonne ? std::string(montant) : "n" + std::to_string(V->NbRealise);
    std::string ligne = V->CodeProd + "|" + V->AAAAMM + "|" + V->Journal + "|" + quantite + "|" +
                        DateCourte(V->DatePrevue) + "|" + DateCourte(V->DateRealisation);
    // A value with follow-ups must carry at least two, since entries 0 and 1 are both read; the
    // identifier and the recipient come from entry 0.
    if (!V->Suivis.empty())
      ligne += "|" + V->Suivis[0].idInfent + "|" + std::to_string(V->Suivis[0].EtatSuivi) + "|" +
               std::to_string(V->Suivis[1].EtatSuivi) + "|" + V->Suivis[0].Destinataire;
    Valeurs.push_back(ligne);
    // The same line is kept twice: Valeurs for its content, Appels for its place among the other
    // calls.
    Appels.push_back("V " + ligne);
    return 1;
  }
  bool SupprimerValeur(const std::shared_ptr<KQ::AvancementValeur>& V) override {
    Appels.push_back("SupprimerValeur " + V->CodeProd);
    return true;
  }
  int32_t SupprimerValeurs(const std::shared_ptr<KQ::KELAvancementFiltre>& F) override {
    // The four filter fields are joined by bars, and the last part is added only when forced
    // values are to be kept.
    Appels.push_back("SupprimerValeurs " + F->CodeFamille + "|" + F->CodeProd + "|" + F->Debut + "|" + F->Fin +
                     (F->garderValeurForce ? "|forcées gardées" : ""));
    return 1;
  }
  bool Applique() override {
    Appels.push_back("Applique");
    return AppliqueAccepte;
  }

  // The values of one product code, in their order.
  std::vector<std::string> ValeursDe(const std::string& Code) const {
    std::vector<std::string> r;
    // The bar is part of the compared prefix, so asking for "NBECR" does not also return a longer
    // code that begins with those letters.
    for (const std::string& v : Valeurs)
      if (v.compare(0, Code.size() + 1, Code + "|") == 0) r.push_back(v);
    return r;
  }

  std::vector<std::string> Appels, Familles, Codes, Valeurs;
  // The three answers below are read at the moment of the call; a case changes them before
  // starting the run.
  bool ConnexionAcceptee = true;
  bool DossierConnu = true;
  bool AppliqueAccepte = true;
  std::string Refuse;
};

// Cases start the run and then read Table, which the installed link and the fixture share.
class TAvancementDossierTest : public TDossierOuvertMagasinTest {
protected:
  TAvancementDossierTest() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    // Without an open dossier the body stops here: the double is not installed and no function is
    // inserted.
    if (!Ouvert()) return;
    Quib.Servir(&TFabriqueQuibTest::Avancement, std::shared_ptr<KQ::KELAvancement>(Table));
    TDataModuleBDDCommun& commun = DataModuleBDDCommun();
    commun.EnregDossier().ADR_CODE = "A1";
    commun.EnregCabinet().CAB_QUIB_CLIENT = 'O';
    ParametrageCommun().QuibClientSQLServeur = "quib.local";
    for (const char* f : {"RETV", "CEDI", "RTXP", "RGIS", "RTSA", "RDA2", "RTAP", "RTVV", "RTIC", "QGEN"})
      KELBdd::ExecuterSQL("DB_C_COMMUN",
                          std::string("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"") + f + "\", \"F\")");
    // Must follow the inserts, so that the ten functions are in FONCTION when the rights are
    // loaded.
    ChargerSecuritesEnMemoire();
    DefinirFabriqueGenerationES({});
  }
  // Clears the factory again even after an early return of the constructor, so one set by a case
  // does not reach the next.
  ~TAvancementDossierTest() override { DefinirFabriqueGenerationES({}); }

  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  // An entry of the journal, year and month with its status, lines on the days given.
  static void Ecriture(int Code, const char* Journal, int Annee, int Mois, int Statut, std::vector<int> Jours,
                       const char* Verif = "", bool Validee = false) {
    // A validated entry gets 1 February 2025 as its validation date, the others NULL.
    Sql(
        Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_STATUT, ECR_VERIF, ECR_DATE_VAL) "
               "VALUES (%d, \"%s\", %d, %d, %d, \"%s\", %s)",
               Code, Journal, Annee, Mois, Statut, Verif,
               Validee ? KELValSQLJet::Instance().LaDate(EncodeDate(2025, 2, 1)) : std::string("NULL")));
    // Line codes derive from the entry code: entry 3 with days {1, 2} gets 301 and 302. Up to 99
    // lines per entry, codes of neighbouring entries cannot collide.
    int n = 0;
    for (int j : Jours)
      Sql(
          Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                 "(%d, %d, \"401000\", %d, 0, 0)",
                 Code * 100 + ++n, Code, j));
  }

  std::shared_ptr<TAvancementEnregistre> Table = std::make_shared<TAvancementEnregistre>();
  TComposantQuibTest Quib;
};

}  // namespace kel::test
