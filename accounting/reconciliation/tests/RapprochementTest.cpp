// Bank reconciliation on a real dossier (firm "1", dossier "D1", exercise 2024), once per store: the book
// balances, the lines to reconcile by approach, the writes of a validation, of a save for later and of the
// parking around an entry form, the statement lines of the store.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/reconciliation/DonneesRapprochement.h"
#include "accounting/reconciliation/SoldesRapprochement.h"
#include "data/KELBdd.h"
#include "accounting/reconciliation/tests/DossierRapprochementTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

class Rapprochement : public TDossierRapprochement {};

TEST_P(Rapprochement, SoldeDuJournalEtDuCompte) {
  // Opening line dated on the first day, in the opening journal; a simulation opening counts there too.
  Ecriture(1, "AN", Jour(1, 1), {{"512000", 1000, 0}, {"411000", 0, 1000}});
  Ecriture(2, "AN", Jour(1, 1), {{"512000", 50, 0}, {"411000", 0, 50}}, "SIMU_1");
  Ecriture(3, "BQ", Jour(10, 1), {{"411000", 0, 300}, {"512000", 300, 0}});
  Ecriture(4, "BQ", Jour(5, 2), {{"401000", 120, 0}, {"512000", 0, 120}});
  Ecriture(5, "BQ", Jour(6, 2), {{"401000", 99, 0}, {"512000", 0, 99}}, "SIMU_X");
  // On the bank account through another journal.
  Ecriture(6, "VT", Jour(8, 2), {{"512000", 40, 0}, {"706000", 0, 40}});

  // First month: the opening journals only (simulations included) plus the journal's movements.
  EXPECT_EQ(SoldeComptableJournal("BQ", 2024, 1, 31), E(1350));
  EXPECT_EQ(SoldeComptableJournal("BQ", 2024, 1, 9), E(1050));
  // Second month: every line of the account since the start, simulations excluded; the movement of VT
  // counts only from the next month.
  EXPECT_EQ(SoldeComptableJournal("BQ", 2024, 2, 29), E(1300 - 120));
  EXPECT_EQ(SoldeComptableJournal("BQ", 2024, 3, 1), E(1300 - 120 + 40));
  EXPECT_EQ(SoldeComptableCompte("512000", 2024, 2, 29), E(1300 - 120 + 40));
  EXPECT_EQ(SoldeComptableCompte("512000", 2024, 2, 7), E(1300 - 120));
  // No line at all gives 0.
  EXPECT_EQ(SoldeComptableCompte("512100", 2024, 5, 31), Currency());
  EXPECT_EQ(SoldeComptableJournal("CA", 2024, 1, 1), E(1050));
  try {
    SoldeComptableJournal("ZZ", 2024, 2, 1);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Journal \"ZZ\" non trouvé !");
  }
}

TEST_P(Rapprochement, LignesARapprocherParApproche) {
  Ecriture(1, "BQ", Jour(10, 3), {{"411000", 0, 300}, {"512000", 300, 0}});
  Ecriture(2, "VT", Jour(12, 3), {{"512000", 40, 0}, {"706000", 0, 40}});
  Ecriture(3, "BQ", Jour(1, 4), {{"401000", 75, 0}, {"512000", 0, 75}});  // the day after the statement
  Ecriture(4, "BQ", Jour(15, 3), {{"401000", 9, 0}, {"512000", 0, 9}}, "SIMU_A");
  Ecriture(5, "CA", Jour(20, 3), {{"401000", 5, 0}, {"512000", 0, 5}});
  Histo(7, "BQ", Jour(15, 12, 2024), {{"401000", 20, 0}, {"512000", 0, 20}});  // later than the statement
  Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 2, 29) WHERE LE_CODE = 52");

  TRapprochementBancaire j(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(0), true);
  j.ChargerLignes();
  EXPECT_EQ(Ids(j), (std::vector<std::string>{"E11:-300", "H71:20"}));

  TRapprochementBancaire c(TApprocheRapp::Compte, "512000", Jour(31, 3), E(0), true);
  c.ChargerLignes();
  EXPECT_EQ(Ids(c), (std::vector<std::string>{"E12:300", "E21:40", "H72:-20"}));

  // Mixed: the bank journal BQ gives its counterpart lines, sides exchanged; CA (not type B) and VT give their
  // line on the account as posted.
  TRapprochementBancaire m(TApprocheRapp::Mixte, "512000", Jour(31, 3), E(0), true);
  m.ChargerLignes();
  EXPECT_EQ(Ids(m), (std::vector<std::string>{"E11:300", "E21:40", "H71:-20"}));
  EXPECT_EQ(m.Ligne("E11")->JnlTyp, "B");
  EXPECT_EQ(m.Ligne("E21")->JnlTyp, "P");
  EXPECT_EQ(m.Ligne("E11")->JournalLib, "BQ - Journal BQ");
  EXPECT_EQ(m.SoldeComptable(), E(300 + 40 - 5));
  EXPECT_EQ(LignesRequete("SELECT ID_RAPP, JNL_TYP, LE_DEBIT, LE_CREDIT FROM TMP_RAPP ORDER BY ID_RAPP", "DB_TEMP"),
            (std::vector<std::string>{"E11|B|300|0", "E21|P|40|0", "H71|B|0|20"}));
}

TEST_P(Rapprochement, ValidationParSommesConnuesEtNonConnues) {
  Ecriture(1, "BQ", Jour(10, 3), {{"411000", 0, 300}, {"512000", 300, 0}});
  Ecriture(2, "BQ", Jour(12, 3), {{"401000", 200, 0}, {"512000", 0, 200}});
  Ecriture(3, "BQ", Jour(14, 3), {{"411000", 0, 50}, {"512000", 50, 0}});
  // Journal approach, book balance 150; the bank shows the receipts but not the payment: statement 350.
  TRapprochementBancaire r(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(350), true);
  r.ChargerLignes();
  r.InitialiserSoldeNP();
  EXPECT_EQ(r.SoldeComptable(), E(150));
  EXPECT_NE(r.Ecart(), Currency());
  r.Cocher("E11");
  r.Cocher("E31");
  EXPECT_EQ(r.Ecart(), Currency());
  r.Decocher("E31");
  EXPECT_EQ(r.Ecart(), E(-50));
  r.Cocher("E31");
  const int32_t code = r.Valider();
  EXPECT_EQ(Lignes("SELECT JNL_CPT_CODE, RBQ_SOLDE, RBQ_ENCOURS FROM RELEVE_BQ")[0].substr(0, 7), "BQ|350|");
  const std::string date = Lignes("SELECT LE_RAPP FROM LIGNE_ECRITURE WHERE LE_CODE = 11").front();
  EXPECT_EQ(Marque(11), date + "|" + std::to_string(code));
  EXPECT_EQ(Marque(31), date + "|" + std::to_string(code));
  EXPECT_EQ(Lignes("SELECT RBQ_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = 21"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_CODE = 21 AND " + NonRapprocheeRapp("")),
            std::vector<std::string>{"1"});

  // The next statement, by sums unknown: what is left unticked is reconciled.
  TRapprochementBancaire n(TApprocheRapp::Journal, "BQ", Jour(30, 4), E(150), false);
  n.ChargerLignes();
  EXPECT_EQ(Ids(n), std::vector<std::string>{"E21:200"});
  n.InitialiserSoldeNP();
  EXPECT_EQ(n.Ecart(), Currency());
  n.Cocher("E21");
  EXPECT_EQ(n.Ecart(), E(200));
  n.Decocher("E21");
  const int32_t code2 = n.Valider();
  EXPECT_NE(code2, code);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_CODE = 21 AND " + NonRapprocheeRapp("")),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT RBQ_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = 21"),
            std::vector<std::string>{std::to_string(code2)});
  // A second reconciliation on the reconciled dossier finds nothing left.
  TRapprochementBancaire t(TApprocheRapp::Journal, "BQ", Jour(31, 5), E(150), true);
  t.ChargerLignes();
  EXPECT_TRUE(t.Lignes().empty());
}

TEST_P(Rapprochement, SauvegardeDeuxFoisEtReprise) {
  Ecriture(1, "BQ", Jour(10, 3), {{"411000", 0, 300}, {"512000", 300, 0}});
  Ecriture(2, "BQ", Jour(12, 3), {{"401000", 200, 0}, {"512000", 0, 200}});
  Histo(3, "BQ", Jour(12, 12, 2023), {{"401000", 20, 0}, {"512000", 0, 20}});
  TRapprochementBancaire r(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(100), true);
  r.ChargerLignes();
  r.Cocher("E11");
  r.Cocher("H31");
  const int32_t code = r.Sauvegarder();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ WHERE RBQ_ENCOURS = TRUE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT RBQ_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = 11"), std::vector<std::string>{std::to_string(code)});
  EXPECT_EQ(Lignes("SELECT RBQ_CODE FROM HISTO_LIGNE_ECRITURE WHERE HLE_CODE = 31"),
            std::vector<std::string>{std::to_string(code)});

  // Resumed: the ticked set comes back; saved again with another set at the same date, the same row, the
  // lines it held released first.
  TRapprochementBancaire s(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(120), true);
  s.ChargerLignes();
  s.Reprendre(code);
  EXPECT_EQ(s.Cochees(), (std::set<std::string>{"E11", "H31"}));
  s.InitialiserSoldeNP();
  EXPECT_EQ(s.SoldeNP(), E(200));
  s.Decocher("E11");
  s.Decocher("H31");
  s.Cocher("E21");
  EXPECT_EQ(s.Sauvegarder(), code);
  EXPECT_EQ(Lignes("SELECT COUNT(*), SUM(RBQ_SOLDE) FROM RELEVE_BQ"), std::vector<std::string>{"1|120"});
  EXPECT_EQ(Lignes("SELECT LE_CODE, RBQ_CODE FROM LIGNE_ECRITURE WHERE LE_CODE IN (11, 21) ORDER BY LE_CODE"),
            (std::vector<std::string>{"11|0", "21|" + std::to_string(code)}));
  EXPECT_EQ(Lignes("SELECT RBQ_CODE FROM HISTO_LIGNE_ECRITURE WHERE HLE_CODE = 31"), std::vector<std::string>{"0"});
  // Validated at that date: the same row, now validated.
  TRapprochementBancaire v(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(120), true);
  v.ChargerLignes();
  v.Reprendre(code);
  EXPECT_EQ(v.Valider(), code);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ WHERE RBQ_ENCOURS = FALSE"), std::vector<std::string>{"1"});
}

TEST_P(Rapprochement, ParkingAutourDUneSaisie) {
  Ecriture(1, "BQ", Jour(10, 3), {{"411000", 0, 300}, {"512000", 300, 0}});
  Ecriture(2, "BQ", Jour(12, 3), {{"401000", 200, 0}, {"512000", 0, 200}});
  TRapprochementBancaire r(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(0), true);
  r.ChargerLignes();
  r.InitialiserSoldeNP();
  r.Cocher("E11");
  r.Parquer();
  // Parked lines stay out of any work table, of any approach.
  TRapprochementBancaire autre(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(0), false);
  autre.ChargerLignes();
  EXPECT_EQ(Ids(autre), (std::vector<std::string>{"E21:200"}));
  // An entry posted meanwhile counts at once after the unpark.
  Ecriture(3, "BQ", Jour(20, 3), {{"411000", 0, 10}, {"512000", 10, 0}});
  r.Deparquer();
  EXPECT_EQ(r.Cochees(), std::set<std::string>{"E11"});
  EXPECT_EQ(Ids(r), (std::vector<std::string>{"E11:-300", "E21:200", "E31:-10"}));
  EXPECT_EQ(r.SoldeNP(), E(190));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE " + NonRapprocheeRapp("")), std::vector<std::string>{"6"});
}

TEST_P(Rapprochement, CleCorrompueNEcritRien) {
  Ecriture(1, "BQ", Jour(10, 3), {{"411000", 0, 300}, {"512000", 300, 0}});
  TRapprochementBancaire r(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(300), true);
  r.ChargerLignes();
  r.Cocher("E11");
  r.Cocher("X12");
  EXPECT_THROW(r.Valider(), EGestion);
  EXPECT_THROW(r.Sauvegarder(), EGestion);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE " + NonRapprocheeRapp("")), std::vector<std::string>{"2"});
}

TEST_P(Rapprochement, LignesDuReleveDuMagasin) {
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_CONTENU, KEL_TRANSFERT) VALUES (1, '1', 'D1', "
      "'x;150624;x;VIR #12;P1;x;x;10,50;;x;CPLT\r\nx;010179;x;CHQ;;x;x;;1200,00;x;\r\nx;311280;x;FRAIS;;x;x;3;;x;\r\n"
      "x;3A0624;x;MAUVAISE;;x;x;1;;x;\r\nx;010224;x;AUSSI;;x;x;abc;;x;', NULL)",
      "DB_C_COMPTA");
  std::vector<std::string> avertissements;
  const std::vector<TLigneReleveRapp> l = ChargerLignesReleve(1, avertissements);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].Date, Jour(15, 6, 2024));
  EXPECT_EQ(l[0].Lib, "VIR _12 CPLT");
  EXPECT_EQ(l[0].Piece, "P1");
  EXPECT_EQ(l[0].Montant(), E(-10.5));
  EXPECT_EQ(l[1].Date, Jour(1, 1, 2079));
  EXPECT_EQ(l[1].Montant(), E(1200));
  EXPECT_EQ(l[2].Date, Jour(31, 12, 1980));
  EXPECT_EQ((std::vector<int>{l[0].Id, l[1].Id, l[2].Id}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(l[2].Etat, "A");
  // The bad lines cost only themselves, each named with its number.
  ASSERT_EQ(avertissements.size(), 2u);
  EXPECT_EQ(avertissements[0].rfind("La ligne 4 du relevé n'a pas pu être lue", 0), 0u) << avertissements[0];
  EXPECT_EQ(avertissements[1].rfind("La ligne 5 du relevé", 0), 0u);

  // A transferred statement is read from its lines, the ignored ones left out.
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_CONTENU, KEL_TRANSFERT) VALUES (2, '1', 'D1', '', "
      "DATESERIAL(2024, 7, 1))",
      "DB_C_COMPTA");
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_NATM, KEL_LI_DATM, KEL_LI_LIBM, KEL_LI_LIBCPLT, "
      "KEL_LI_PIEM, KEL_LI_DEBM, KEL_LI_CREM) VALUES (1, 2, 'O', DATESERIAL(2024, 6, 3), 'PRLV', 'EDF', 'X', 42, 0)");
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_NATM, KEL_LI_DATM, KEL_LI_LIBM, KEL_LI_DEBM, "
      "KEL_LI_CREM) VALUES (2, 2, 'I', DATESERIAL(2024, 6, 4), 'IGNOREE', 1, 0)");
  avertissements.clear();
  const std::vector<TLigneReleveRapp> t = ChargerLignesReleve(2, avertissements);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Lib, "PRLV EDF");
  EXPECT_EQ(t[0].Date, Jour(3, 6, 2024));
  EXPECT_EQ(t[0].Montant(), E(-42));
}

TEST(RapprochementLots, QuatreVingtsTermesParRequete) {
  std::vector<std::string> termes;
  for (int i = 1; i <= 81; ++i) termes.push_back("(LE_CODE = " + std::to_string(i) + ")");
  const std::vector<std::string> r = RequetesParLotsRapp("UPDATE X WHERE (", termes, ")", 80);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1], "UPDATE X WHERE ((LE_CODE = 81))");
  EXPECT_EQ(r[0].rfind("UPDATE X WHERE ((LE_CODE = 1) OR (LE_CODE = 2) OR ", 0), 0u);
  EXPECT_EQ(r[0].size() - r[0].find("(LE_CODE = 80))"), std::string("(LE_CODE = 80))").size());
  EXPECT_TRUE(RequetesParLotsRapp("U", {}, ")", 80).empty());
}

TEST(RapprochementLiens, LiensDesLignesDuReleve) {
  TLstReleveRappro l;
  l.Ajouter(1, "E10");
  l.Ajouter(2, "E20");
  l.Ajouter(1, "H30");
  EXPECT_EQ(l.ChercherReleveEcr("H30"), 1);
  EXPECT_EQ(l.ChercherReleveEcr("E99"), -1);
  EXPECT_EQ(l.ChercherListePointees(1), (std::vector<std::string>{"E10", "H30"}));
  l.Effacer(1);
  EXPECT_EQ(l.ChercherReleveEcr("E10"), -1);
  EXPECT_TRUE(l.ChercherListePointees(1).empty());
}

TEST(RapprochementReleve, RechercheAutomatiqueParTotalCumule) {
  const auto ligne = [](const char* Id, double Debit) {
    TLigneRapp l;
    l.Id = Id;
    l.Debit = E(Debit);
    return l;
  };
  std::vector<TLigneRapp> l{ligne("E9", 100), ligne("E10", 30), ligne("E11", 20), ligne("H1", 50)};
  // Text order: E10, E11, E9, H1.
  EXPECT_EQ(RechercherEcrituresReleveRapp(TApprocheRapp::Compte, l, {}, E(150)), (std::vector<std::string>{"E10", "E11", "E9"}));
  EXPECT_EQ(RechercherEcrituresReleveRapp(TApprocheRapp::Compte, l, {}, E(50)), (std::vector<std::string>{"E10", "E11"}));
  // A single line equal to the target before any running total wins.
  EXPECT_EQ(RechercherEcrituresReleveRapp(TApprocheRapp::Compte, l, {"E10"}, E(20)), std::vector<std::string>{"E11"});
  // 100 and 50 after 30: the running totals 30, 130, 180 miss 150.
  std::vector<TLigneRapp> m{ligne("E1", 30), ligne("E2", 100), ligne("E3", 50)};
  EXPECT_TRUE(RechercherEcrituresReleveRapp(TApprocheRapp::Compte, m, {}, E(150)).empty());
  EXPECT_EQ(RechercherEcrituresReleveRapp(TApprocheRapp::Compte, m, {"E1"}, E(150)), (std::vector<std::string>{"E2", "E3"}));
  // In the journal approach a debit is money out.
  EXPECT_EQ(RechercherEcrituresReleveRapp(TApprocheRapp::Journal, m, {}, E(-100)), std::vector<std::string>{"E2"});
  EXPECT_EQ(MessageRechercheReleveRapp(E(150)), "La recherche automatique n'a pas trouvé la somme de 150,00");
}

KEL_INSTANCIER_MAGASINS(Rapprochement);

}  // namespace
}  // namespace kel
