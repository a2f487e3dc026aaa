// The leasing tests' dossier: exercise 2024 reviewed on 31/12/2024, and contracts written as the contract form
// stores them (first period from the first due date unless given).
#pragma once

#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/leasing/CreditBail.h"

namespace kel::test_credit_bail {

// Takes day, month, year, the reverse of EncodeDate, so D(31, 12, 2024) is the last day of the
// exercise.
inline TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
inline Currency C(double Montant) { return Currency::DepuisDouble(Montant); }

// The defaults describe a monthly contract of four periods, for which ListeCreditBailTest expects
// five schedule rows. Ech1 stays at 0 unless a test sets it, and the computed period and second
// due date start from it.
struct TContratTest {
  std::string Code = "CB1";
  TTypeFinancement Type = tfCreditBail;
  std::string Compte = "61220000";
  TPeriodicite Periodicite = tpMensuelle;
  int32_t Duree = 4;
  int32_t Jour = 1;
  TDateTime Ech1 = 0;
  // Given: the first period and the second due date as typed on the form; else computed from Ech1.
  TDateTime PerDeb = 0, PerFin = 0, Ech2 = 0;
  double Redevance = 1000, Loyer = 100, Org = 900, MtRachat = 50, TxTVA = 20;
  TDateTime DateRachat = 0;
  bool TvaRecup = false, Cocher = true, Surete = false;
  std::string ImNum;
  char Monnaie = 'E';
};

inline void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }

// The TCreditBail here serves to compute the dates and is not saved itself; the row goes in by a
// plain INSERT. No schedule rows are written, so a test that needs them calls Construire
// afterwards.
inline void EcrireContrat(const TContratTest& T) {
  TCreditBail c;
  c.Cb_Periodicite = T.Periodicite;
  c.Cb_Date_Ech_1 = T.Ech1;
  c.CalculerPeriodePremiereEcheance();
  // PerDeb alone decides: once it is given, PerFin and Ech2 replace the computed dates too, even
  // when they are 0. A test that sets one must set all three.
  if (T.PerDeb != 0) {
    c.Cb_Date_Per_Ech_Deb = T.PerDeb;
    c.Cb_Date_Per_Ech_Fin = T.PerFin;
    c.Cb_Date_Ech_2 = T.Ech2;
  }
  const KELValSQL& v = KELValSQLJet::Instance();
  // The arguments follow the column list one by one. The last four columns are constants: neither
  // option ticked, and insurance amounts of 7 and 5.
  Rev(Format("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CPT_CODE, CB_PERIODICITE, CB_DUREE, CB_JOUR_ECH, "
             "CB_DATE_ECH_1, CB_DATE_ECH_2, CB_DATE_PER_ECH_DEB, CB_DATE_PER_ECH_FIN, CB_REDEVANCE, CB_LOYER, CB_MT_ORG, "
             "CB_MT_RACHAT, CB_TX_TVA, CB_DATE_RACHAT, CB_TVA_RECUP, CB_COCHER, CB_SURETE, IM_NUM, CB_MONNAIE, "
             "CB_DEUX_BIENS, CB_VOIT_TOUR, CB_MT_ASSUR_1, CB_MT_ASSUR_2) VALUES (%s, %d, %s, %d, %d, %d, %s, %s, %s, "
             "%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, FALSE, FALSE, 7, 5)",
             v.Texte(T.Code), static_cast<int>(T.Type), v.Texte(T.Compte), static_cast<int>(T.Periodicite), T.Duree,
             T.Jour, v.LaDate(c.Cb_Date_Ech_1), v.LaDate(c.Cb_Date_Ech_2), v.LaDate(c.Cb_Date_Per_Ech_Deb),
             v.LaDate(c.Cb_Date_Per_Ech_Fin), KELValSQL::Double(T.Redevance), KELValSQL::Double(T.Loyer),
             KELValSQL::Double(T.Org), KELValSQL::Double(T.MtRachat), KELValSQL::Double(T.TxTVA), v.LaDate(T.DateRachat),
             v.Booleen(T.TvaRecup), v.Booleen(T.Cocher), v.Booleen(T.Surete), v.Texte(T.ImNum),
             v.Texte(std::string(1, T.Monnaie))));
}

// The contract written, loaded, its schedule built and loaded back.
inline void Construire(TCreditBail& Contrat, const std::string& Code) {
  // The number comes first, because the schedule is that of the contract the object currently
  // holds. The same object can therefore serve for CB1 and then CB2.
  Contrat.SetNumeroCreditBail(Code);
  Contrat.Echeancier().Calculer();
  Contrat.Echeancier().ChargerTout();
}

// The dossier's exercise 2024 reviewed on its last day.
class TDossierCreditBail : public TDossierOuvertMagasinTest {
protected:
  TDossierCreditBail() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier there is no parameter table to edit; the tests check Ouvert() again
    // themselves before going on.
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    // Tests on ended contracts depend on this date: one ending on 31/12/2024 is hidden, one ending
    // on 1/1/2025 stays listed.
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    p.Post();
  }
};

}  // namespace kel::test_credit_bail
