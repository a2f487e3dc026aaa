// The dossier bank rules on real commons (firm "1", dossier "D1"): the checks of "OK" in their order, the
// IBAN and BIC a complete RIB writes over typed ones, the SEPA mandate reference and its three-digit counter,
// and a new bank copied into the commons a local replica copies.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/admin/BanqueDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELCles.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

// Each test starts with two saved banks, Courant in D1 and Epargne in D2, and drives
// TRegleBanqueDossier through one shared BANQUE table whose current row is the rule's input.
// Nouvelle puts that table on an unsaved insertion, Sur on a saved row found by its label.
// Verifier answers with a refusal or with nothing, CompleterIBAN writes into the row being typed,
// and Enregistrer saves and numbers it. The table holds one pending row at a time, so a test
// cancels or saves it before moving on. The mandate tests insert their rows by SQL instead, for
// GenererRUM to search.
class BanqueDossier : public TDossierOuvertTest {
protected:
  // The labels sit in different dossiers so that uniqueness can be tried both ways: a new
  // "Courant" in D1 is refused, a new "Epargne" is accepted. Both rows share one IBAN, which the
  // accepted cases reuse, so a repeated IBAN is no ground for refusal.
  BanqueDossier() {
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_IBAN) VALUES (1, '1', 'D1', 'Courant', 'FR7630006000011234567890189')",
        "DB_C_COMMUN");
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_IBAN) VALUES (2, '1', 'D2', 'Epargne', 'FR7630006000011234567890189')",
        "DB_C_COMMUN");
    Table = KELBdd::CreerTable("DB_C_COMMUN", "BANQUE", "PrimaryKey");
  }
  // A new bank of D1 being typed.
  TKELTable& Nouvelle(const std::vector<std::pair<const char*, std::string>>& Colonnes) {
    // An insertion or edit left pending by the previous call is dropped first, which lets the loop
    // over the cases call this again and again without saving anything.
    if (Table->State() == dsInsert || Table->State() == dsEdit) Table->Cancel();
    Table->Append();
    Table->FieldByName("CAB_CODE").SetAsString("1");
    Table->FieldByName("DOS_CODE").SetAsString("D1");
    for (const auto& [c, v] : Colonnes) Table->FieldByName(c).SetAsString(v);
    return *Table;
  }
  // Refresh brings in rows saved after the table was opened. The scan covers the banks of both
  // dossiers, so the label must be unique among them. An unknown label records a failure without
  // stopping the test, and the table comes back past its last row.
  TKELTable& Sur(const std::string& Libelle) {
    Table->Refresh();
    for (Table->First(); !Table->Eof(); Table->Next())
      if (Table->FieldByName("BQE_LIB").AsString() == Libelle) return *Table;
    ADD_FAILURE() << Libelle;
    return *Table;
  }
  std::unique_ptr<TKELTable> Table;
};

TEST_F(BanqueDossier, VerificationsDeOKDansLeurOrdre) {
  // Colonnes holds just what the user typed, on top of the firm and dossier codes set by Nouvelle.
  // Prelevement is passed to Verifier as its third argument. An empty Message and Controle mean
  // that the row is accepted.
  struct Cas {
    const char* Nom;
    std::vector<std::pair<const char*, std::string>> Colonnes;
    bool Prelevement;
    std::string Message, Controle;
  };
  const std::string iban = "FR7630006000011234567890189";
  // Several rows break more than one rule to pin which refusal comes first. "établissement court"
  // lacks both the bank and branch codes, and the bank code is the one reported. "RIB partiel avec
  // IBAN" shows that a two-character branch code is tolerated once an IBAN is there, while an IBAN
  // of blanks counts as missing.
  const Cas cas[] = {
      {"libellé blanc", {{"BQE_LIB", "   "}, {"BQE_IBAN", iban}}, false, "Le libellé est obligatoire !", "BQE_LIB"},
      {"IBAN seul", {{"BQE_LIB", "Neuve"}, {"BQE_IBAN", iban}}, false, "", ""},
      {"guichet de 4 sans IBAN", {{"BQE_LIB", "Neuve"}, {"BQE_ETAB", "30006"}, {"BQE_GUICHET", "0000"}, {"BQE_CPT", "12345678901"}},
       false, "Le champ Guichet n'est pas correctement renseigné !", "BQE_GUICHET"},
      {"établissement court", {{"BQE_LIB", "Neuve"}, {"BQE_CPT", "12345678901"}}, false,
       "Le champ Etablissement n'est pas correctement renseigné !", "BQE_ETAB"},
      {"compte court", {{"BQE_LIB", "Neuve"}, {"BQE_ETAB", "30006"}, {"BQE_GUICHET", "00001"}, {"BQE_CPT", "123"}}, false,
       "Le champ N° de Compte n'est pas correctement renseigné !", "BQE_CPT"},
      {"RIB partiel avec IBAN", {{"BQE_LIB", "Neuve"}, {"BQE_GUICHET", "12"}, {"BQE_IBAN", iban}}, false, "", ""},
      {"ni RIB ni IBAN", {{"BQE_LIB", "Neuve"}, {"BQE_IBAN", "  "}}, false, "Le champ IBAN n'est pas renseigné !", "BQE_IBAN"},
      {"RUM sans date", {{"BQE_LIB", "Neuve"}, {"BQE_IBAN", iban}, {"BQE_RUM", "R1"}}, true,
       "La date de signature du mandat SEPA doit-être renseignée car vous avez indiqué un RUM !", "BQE_DATE_RUM"},
      {"date sans RUM", {{"BQE_LIB", "Neuve"}, {"BQE_IBAN", iban}, {"BQE_DATE_RUM", "05/03/2025"}}, true,
       "Le RUM du mandat SEPA doit-être renseignée car vous avez indiqué une date de signature !", "BQE_RUM"},
      {"RUM sans date, prélèvement décoché", {{"BQE_LIB", "Neuve"}, {"BQE_IBAN", iban}, {"BQE_RUM", "R1"}}, false, "", ""},
      {"libellé du dossier", {{"BQE_LIB", "Courant"}, {"BQE_IBAN", iban}}, false,
       "Le libellé de la banque existe déjà, veuillez le modifier !", "BQE_LIB"},
      {"libellé d'un autre dossier", {{"BQE_LIB", "Epargne"}, {"BQE_IBAN", iban}}, false, "", ""},
      {"libellé avec apostrophe", {{"BQE_LIB", "L'autre"}, {"BQE_IBAN", iban}}, false, "", ""},
  };
  for (const Cas& c : cas) {
    const std::optional<TRefusBanqueDossier> r = TRegleBanqueDossier::Verifier(Nouvelle(c.Colonnes), true, c.Prelevement);
    EXPECT_EQ(r ? r->Message : "", c.Message) << c.Nom;
    EXPECT_EQ(r ? r->Controle : "", c.Controle) << c.Nom;
    EXPECT_EQ(Table->State(), dsInsert) << c.Nom;  // the row keeps what was typed
  }
  Table->Cancel();
}

// Verifier's second argument is true for a new bank and false for a changed one. A changed bank
// must be left out of the search for duplicates, or saving it under its own label would be
// refused.
TEST_F(BanqueDossier, LibelleUniqueALaModificationHorsLaBanqueElleMeme) {
  Sur("Courant").Edit();
  Table->FieldByName("BQE_LIB").SetAsString("Courant  ");  // trimmed: its own label
  EXPECT_FALSE(TRegleBanqueDossier::Verifier(*Table, false, false));
  Table->Cancel();
  // A second bank is needed in D1 so that renaming it to "Courant" meets a label held by another
  // row of the same dossier.
  TRegleBanqueDossier::Enregistrer(Nouvelle({{"BQE_LIB", "Second"}, {"BQE_IBAN", "FR76"}}));
  Sur("Second").Edit();
  Table->FieldByName("BQE_LIB").SetAsString("Courant");
  const auto r = TRegleBanqueDossier::Verifier(*Table, false, false, true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Controle, "BQE_EMETTEUR");  // the label locked: the issuer code takes the focus
  Table->Cancel();
}

TEST_F(BanqueDossier, RIBCompletEcraseIBANEtBICSaisis) {
  TKELTable& t = Nouvelle({{"BQE_IBAN", "SAISI"}, {"BQE_SWIFT", "SAISI"}, {"BQE_ETAB", "30006"}, {"BQE_GUICHET", "00001"},
                           {"BQE_CPT", "1234567890"}});
  EXPECT_FALSE(TRegleBanqueDossier::CompleterIBAN(t));  // 20 characters: what was typed stays
  EXPECT_EQ(t.FieldByName("BQE_IBAN").AsString(), "SAISI");
  // The eleventh character of the account completes the RIB: 5 + 5 + 11 = 21 characters. From
  // there the typed IBAN and BIC are replaced by computed ones.
  t.FieldByName("BQE_CPT").SetAsString("12345678901");
  EXPECT_TRUE(TRegleBanqueDossier::CompleterIBAN(t));
  EXPECT_EQ(t.FieldByName("BQE_IBAN").AsString(),
            CalculerIBAN("30006", "00001", "12345678901", CalculerCleRIB("30006", "00001", "12345678901")));
  EXPECT_EQ(t.FieldByName("BQE_IBAN").AsString().substr(0, 2), "FR");
  EXPECT_NE(t.FieldByName("BQE_SWIFT").AsString(), "SAISI");
  t.Post();
  EXPECT_FALSE(TRegleBanqueDossier::CompleterIBAN(t));  // browsing: nothing written
}

TEST_F(BanqueDossier, RUMDuMasqueEtSonCompteur) {
  const TDateTime jour = EncodeDate(2025, 3, 5);
  const std::string masque = " [CODEDOSS]-[DATE]- ";
  // The mask and the dossier code are trimmed before use: " [CODEDOSS]-[DATE]- " with "DOS " gives
  // the prefix "DOS-20250305-", and 001 follows as no stored mandate has that prefix yet.
  EXPECT_EQ(TRegleBanqueDossier::GenererRUM(masque, "DOS ", "411", jour), "DOS-20250305-001");
  EXPECT_EQ(TRegleBanqueDossier::DevelopperMasqueRUM("[CPT]/[CPT]", "", " 411 ", jour), "411/411");
  // Only the prefix followed by exactly three digits counts.
  int code = 10;
  // Only 007 is counted. 0500 has four digits, 9X9 is not a number and 20250304 belongs to another
  // prefix, so the next reference is 7 + 1 = 008.
  for (const char* rum : {"DOS-20250305-007", "DOS-20250305-0500", "DOS-20250305-9X9", "DOS-20250304-100"})
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_RUM) VALUES (" + std::to_string(++code) + ", '1', 'D1', '" +
            rum + "', '" + rum + "')",
        "DB_C_COMMUN");
  EXPECT_EQ(TRegleBanqueDossier::GenererRUM(masque, "DOS", "411", jour), "DOS-20250305-008");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_RUM) VALUES (20, '1', 'D1', 'Max', 'DOS-20250305-999')", "DB_C_COMMUN");
  // With 999 stored the three digits are used up, and the rule must throw rather than return a
  // four-digit counter that its own search would no longer count.
  try {
    TRegleBanqueDossier::GenererRUM(masque, "DOS", "411", jour);
    ADD_FAILURE() << "a 1000th mandate";
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("999"), std::string::npos) << e.what();
  }
  // A ':' of the mask is matched as itself.
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_RUM) VALUES (21, '1', 'D1', 'P', 'DOS:411:003')", "DB_C_COMMUN");
  // This row has blanks where the mask has colons. If a colon matched any character, 006 would
  // count and the result would be 007 instead of 004.
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_RUM) VALUES (22, '1', 'D1', 'B', 'DOS 411 006')", "DB_C_COMMUN");
  EXPECT_EQ(TRegleBanqueDossier::GenererRUM("[CODEDOSS]:[CPT]:", "DOS", "411", jour), "DOS:411:004");
  // The open dossier's own codes, not those of the same dossier code in another firm.
  // (The other firm's D1 is the row stored first.)
  Sql("UPDATE DOSSIER SET CAB_CODE = '0', CPT_CODE = '411AUTRE' WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'", "DB_C_COMMUN");
  // A lookup by dossier code alone could fall on firm 0's row and give "D1.411AUTRE.001". The
  // expected text proves that the firm code takes part in it.
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, CPT_CODE) VALUES ('1', 'D1', 'Un', '411D1')", "DB_C_COMMUN");
  EXPECT_EQ(TRegleBanqueDossier::GenererRUMDossierOuvert("[CODEDOSS].[CPT].", jour), "D1.411D1.001");
}

TEST_F(BanqueDossier, LegendeDuPremierPrelevement) {
  // A zero date stands for no known date, and the legend then leaves out the brackets.
  EXPECT_EQ(TRegleBanqueDossier::LegendePremierPrelevement(0), "1er prélèvement SEPA déjà effectué");
  EXPECT_EQ(TRegleBanqueDossier::LegendePremierPrelevement(EncodeDate(2025, 3, 5)),
            "1er prélèvement SEPA déjà effectué (05/03/2025)");
}

TEST_F(BanqueDossier, NouvelleBanqueCopieeDansLesCommunsDOrigine) {
  // The last two folders of the replica's path are removed to reach the commons folder it was
  // copied from.
  EXPECT_EQ(TRegleBanqueDossier::FichierCommunsOrigine("/srv/commun/Replicas/RCommun"), "/srv/commun/C_COMMUN.MDB");
  TKELTable& t = Nouvelle({{"BQE_LIB", "Répliquée"}, {"BQE_IBAN", "FR76X"}, {"BQE_REGL", "P"}, {"BQE_RUM", "R'1"}});
  t.FieldByName("BQE_SEPA_PRE").SetAsBoolean(true);
  TRegleBanqueDossier::Enregistrer(t);
  EXPECT_GT(t.FieldByName("BQE_CODE").AsInteger(), 0);
  // The replica path given here leads back to the test's own commons, so the copy lands in the
  // base that already holds the saved row. That is why two rows are read below.
  TRegleBanqueDossier::CopierDansCommunsOrigine(t, Chemin("commun") + "/Replicas/RCommun");
  const auto lignes = Lignes("SELECT BQE_CODE, DOS_CODE, BQE_REGL, BQE_RUM FROM BANQUE WHERE BQE_LIB = 'Répliquée' ORDER BY BQE_CODE",
                             "DB_C_COMMUN");
  ASSERT_EQ(lignes.size(), 2u);  // the copy numbered by its own base
  // std::stoi stops at the first "|", so it reads the code alone. The next line compares what
  // follows it, including the quote in "R'1".
  EXPECT_EQ(std::stoi(lignes[1]), std::stoi(lignes[0]) + 1);
  EXPECT_EQ(lignes[1].substr(lignes[1].find('|')), "|D1|P|R'1");
}

}  // namespace
