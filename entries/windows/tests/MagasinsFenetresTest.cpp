// The rules of the entry-side windows that read and write the dossier, on each store of the program (the Jet
// files and SQLite, or the test run's MariaDB server): the payment mode proposed for an account, the journals
// of the journal edit, the mandate reference, a bank's checks and deletion, the third party note and
// reminders, the units of an account and the checks of its quantities, the standard entries (mask codes, the
// copy to the other level, the list of both levels), a third party opened on an account, the account's
// reminder settings, the copy into the common suppliers and the automatic approvals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/windows/BanquesTiers.h"
#include "entries/windows/EcrituresTypes.h"
#include "entries/windows/ModesReglement.h"
#include "entries/windows/NoteTiers.h"
#include "entries/windows/Quantites.h"
#include "entries/windows/SaisieEdits.h"
#include "entries/windows/Tiers.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// Runs the action and hands back the text of the EGestion it throws. Another exception type passes
// through and fails the test, and an action that throws nothing yields a marker text, so a missing
// refusal shows up as a readable mismatch instead of an empty string.
template <class F>
std::string MessageEGestion(F&& Action) {
  try {
    Action();
  } catch (const EGestion& e) {
    return e.Message();
  }
  return "<aucune exception>";
}

// Shared helpers for the tests below, which run once per store. Their alias defaults to the
// dossier's accounting database; a test that touches the firm's side must pass DB_C_COMMUN or
// DB_C_COMPTA itself, otherwise the row lands in the dossier and the expectation reads the wrong
// level.
class FenetresSaisieMagasin : public TDossierOuvertMagasinTest {
protected:
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  // The returned number is used by callers as the key of the new row: TIER_CODE, BQE_CODE,
  // ECR_CODE or LE_CODE according to the table. No test counts on a particular value, since stores
  // may number differently.
  static int32_t Inserer(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    return KELBdd::ExecuterSQLInsert(Alias, Requete, true);
  }
  // Gives one string per row with the columns joined by '|', so a row of three columns reads
  // "12|0|R". The order is that of the query, hence the ORDER BY wherever several rows are
  // compared.
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    return LignesRequete(Requete, Alias);
  }
  // The account goes into the SQL between plain quotes, so it must hold no apostrophe. Nothing
  // here prevents two rows with the same account, which the payment mode test relies on. A Banque
  // of 0 means that no main bank is set.
  static int32_t Tiers(const std::string& Compte, const std::string& Regl = "", int32_t Banque = 0) {
    return Inserer(Format("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_REGL, BQE_CODE) VALUES ('%s', 'Tiers %s', '%s', %d)",
                          Compte, Compte, Regl, Banque));
  }
  // Attaches a bank to the third party without making it the main one: TIERS.BQE_CODE stays as it
  // was. Tests that need a main bank update TIERS with the returned code, and the difference
  // decides the payment mode of F100 against F300.
  static int32_t Banque(int32_t TierCode, const std::string& Regl, const std::string& Libelle = "Banque") {
    return Inserer(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_REGL) VALUES (%d, '%s', '%s')", TierCode, Libelle, Regl));
  }
  // Changes the setting through the data module's own table, not by SQL, so the record this module
  // holds carries the new value. The assignment has to sit between Edit and Post.
  static void ParametreDossier(const std::string& Champ, bool Valeur) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName(Champ).SetAsBoolean(Valeur);
    p.Post();
  }
};

TEST_P(FenetresSaisieMagasin, ModeDeReglementPropose) {
  // The dossier's own bank pays by transfer.
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_REGL) VALUES (7, '1', 'D1', 'Dossier', 'V')", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET BQE_CODE = 7 WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'", "DB_C_COMMUN");
  // The dossier bank's mode is loaded by this call, so it must come after both statements above;
  // with the bank or the DOSSIER link written later, the 'V' expected for F100 would not be known.
  DataModuleBDDCompta().ChargerModeReglBqDossier();
  Tiers("C100", "C");
  // A second row for the same account with another mode. The answer expected below is 'C', the
  // mode of the row inserted first.
  Tiers("C100", "P");
  Tiers("C200", "");
  const int32_t f1 = Tiers("F100");
  Sql(Format("UPDATE TIERS SET BQE_CODE = %d WHERE TIER_CODE = %d", Banque(f1, "R"), f1));
  const int32_t f2 = Tiers("F200");
  Sql(Format("UPDATE TIERS SET BQE_CODE = %d WHERE TIER_CODE = %d", Banque(f2, "X"), f2));
  Banque(Tiers("F300"), "R");
  Banque(Tiers("F400"), "T");
  // F100's main bank says 'R' and yields to the dossier bank's 'V', while F200's 'X' is kept. F300
  // and F400 have a bank that is not set as main, and its mode is returned as it is, 'R' included.
  // A general account, an empty mode and an unknown account all end at 'R'.
  const std::pair<const char*, char> cas[] = {{"607000", 'R'}, {"C100", 'C'}, {"C200", 'R'}, {"C999", 'R'},
                                              {"F100", 'V'},   {"F200", 'X'}, {"F300", 'R'}, {"F400", 'T'},
                                              {"F999", 'R'}};
  for (const auto& [compte, mode] : cas) EXPECT_EQ(ModeReglementCompte(compte), mode) << compte;
  // A customer followed through the firm's client dossiers takes their mode when they agree on one.
  ParametreDossier("PAR_REL_DOSSIER", true);
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, CPT_CODE, TIER_REGL) VALUES ('1', 'D2', 'C100', 'L')", "DB_C_COMMUN");
  // D2 is the sole client dossier followed for C100, so its 'L' takes precedence over the 'C'
  // found in TIERS a moment ago.
  EXPECT_EQ(ModeReglementCompte("C100"), 'L');
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, CPT_CODE, TIER_REGL) VALUES ('1', 'D3', 'C100', 'P')", "DB_C_COMMUN");
  // D2 says 'L' and D3 says 'P': without agreement the answer is the default 'R', not a return to
  // the 'C' of the TIERS row.
  EXPECT_EQ(ModeReglementCompte("C100"), 'R');
  // The apostrophe checks that the account is quoted when it reaches SQL: an unescaped one would
  // break the query, where an unknown account simply gives 'R'.
  EXPECT_EQ(ModeReglementCompte("C'1"), 'R');
}

TEST_P(FenetresSaisieMagasin, JournauxDeLEditJournal) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_MOIS, JNL_DER_ANNEE) VALUES "
      "('VT', 'Ventes', 2, 'P', 3, 2024)");
  // Month 0 here and no month at all for BQ below stand for a journal without a last entry; VT has
  // month 3 of 2024. The label gets its "(03/2024)" suffix from that pair, and HA keeps its bare
  // label.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_MOIS) VALUES ('HA', 'Achats', 1, 'P', 0)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('BQ', 'Banque', 3, 'P')");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('HB', 'Achats bordereau', 1, 'B')");
  std::vector<std::string> codes, libelles;
  // Natures and types are passed as bit sets and a journal must satisfy both. BQ falls out by its
  // nature 3, HB by its type 'B' although its nature 1 is accepted. The result comes in code
  // order, HA before VT, the reverse of the insertion.
  ChargerJournaux(Bit(njAchat) | Bit(njVente), Bit(tjPiece), codes, libelles);
  EXPECT_EQ(codes, (std::vector<std::string>{"HA", "VT"}));
  EXPECT_EQ(libelles, (std::vector<std::string>{"Achats", "Ventes (03/2024)"}));
  // An empty set of natures admits no journal, even with every type allowed. The vectors still
  // hold the two previous entries, so this also checks that the call empties them first.
  ChargerJournaux(0, TousTypesJnl, codes, libelles);
  EXPECT_TRUE(codes.empty());
}

TEST_P(FenetresSaisieMagasin, ReferenceDeMandatGenereeSansDoublon) {
  const int32_t t = Tiers("C100");
  // Only the prefix followed by exactly three digits counts. From 001 and 007 the highest is 7, so
  // the next is 008. "ABC" is no number, "0071" has four digits, and AUTRE-012 belongs to another
  // prefix and would otherwise lead to 013.
  for (const char* rum : {"RUM-C100-001", "RUM-C100-007", "RUM-C100-ABC", "RUM-C100-0071", "AUTRE-012"})
    Sql(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_RUM) VALUES (%d, '%s', '%s')", t, rum, rum));
  std::string refus;
  // Blanks around the mask and around the account are dropped before [CPT] is replaced, giving the
  // prefix "RUM-C100-". Left in place, they would match none of the stored references and
  // numbering would restart at 001.
  EXPECT_EQ(GenererRUM(" RUM-[CPT]- ", " C100 ", EncodeDate(2025, 3, 4), refus), "RUM-C100-008");
  EXPECT_EQ(refus, "");
  // [DATE] becomes year, month and day without separators. No reference has this prefix yet, so
  // numbering starts at 001.
  EXPECT_EQ(GenererRUM("M[DATE]", "C100", EncodeDate(2025, 3, 4), refus), "M20250304001");
  // A mask whose own text holds the store's wildcards matches only itself.
  Sql(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_RUM) VALUES (%d, 'x', 'A_B%%005')", t));
  // A decoy: read as a LIKE pattern, "A_B%" would also accept AXBYZ009 and the next number would
  // be 010. The doubled percent sign in the row above is Format's escape, so a single one is
  // stored.
  Sql(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_RUM) VALUES (%d, 'y', 'AXBYZ009')", t));
  EXPECT_EQ(GenererRUM("A_B%", "C100", EncodeDate(2025, 3, 4), refus), "A_B%006");
  // A ':' of the mask is matched as itself: the earlier references are found, never numbered again.
  Sql(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_RUM) VALUES (%d, 'z', 'SEPA:C100:004')", t));
  Sql(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_RUM) VALUES (%d, 'w', 'SEPA C100 009')", t));
  // The neighbouring row has blanks where the mask has colons and ends in 009. The expected 005
  // follows from 004 alone; taking the neighbour into account would give 010.
  EXPECT_EQ(GenererRUM("SEPA:[CPT]:", "C100", EncodeDate(2025, 3, 4), refus), "SEPA:C100:005");
  // The 999th reference of a mask is its last: no thousandth, which no later generation would find again.
  Sql(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_RUM) VALUES (%d, 'v', 'SEPA:C100:999')", t));
  // The highest number decides, not the first free one: 005 to 998 are unused here, yet 999 closes
  // the prefix. A refusal is an empty result with the reason in refus.
  EXPECT_EQ(GenererRUM("SEPA:[CPT]:", "C100", EncodeDate(2025, 3, 4), refus), "");
  EXPECT_EQ(refus, "Le nombre maximum de 999 mandats SEPA est atteint pour la référence \"SEPA:C100:\" : modifiez le masque de "
                   "génération des RUM !");
  // Another refusal, of the mask itself. refus still holds the previous message, so the comparison
  // below also shows that it is replaced.
  EXPECT_EQ(GenererRUM("[CODEDOSS][CPT]", "C100", EncodeDate(2025, 3, 4), refus), "");
  EXPECT_EQ(refus, "Le masque paramétré est incompatible avec la génération demandée. \r\nMerci de bien vouloir le modifier !");
}

// The same record s is changed step by step, so each check starts from what the previous one left.
// An empty Message means accepted. Moving a step changes which rule is met first.
TEST_P(FenetresSaisieMagasin, ControlesDeLaBanque) {
  const int32_t t = Tiers("F100");
  const int32_t b = Banque(t, "V", "Principale");
  TBanqueSaisie s;
  s.TierCode = t;
  s.Libelle = "Principale";
  s.Regl = "X";
  // A new bank may not take the label of another of the third party's banks; the bank itself may keep it.
  EXPECT_EQ(ControlerBanque(s, tatDossier, 'F').Message, "Le libellé de la banque existe déjà, veuillez le modifier !");
  // BqeCode tells a new bank, 0, from an existing one. With b set, the row found under
  // "Principale" is the record itself and is not taken for a duplicate.
  s.BqeCode = b;
  EXPECT_EQ(ControlerBanque(s, tatDossier, 'F').Message, "");
  s.BqeCode = 0;
  s.Libelle = "Seconde";
  // "Bordereau" needs no bank details; "Virement" does.
  EXPECT_EQ(ControlerBanque(s, tatDossier, 'F').Message, "");
  s.Regl = "V";
  struct TCas {
    const char *Dom, *Etab, *Guichet, *Cpt, *Iban, *Message;
  };
  // Each row repairs what the previous one was refused for, which fixes the order of the checks.
  // With no account part filled, the IBAN is asked for. Once one is, the parts must be complete: 5
  // characters for Etab, 5 for Guichet, 11 for Cpt, so "3000" with 4 fails. Complete parts pass
  // without an IBAN, and the foreign IBAN passes without the parts.
  const TCas cas[] = {{"", "", "", "", "", "Le champ Domiciliation de la Banque n'est pas renseigné !"},
                      {"AGENCE", "", "", "", "", "Le champ IBAN n'est pas renseigné !"},
                      {"AGENCE", "3000", "00001", "12345678901", "", "Le champ Etablissement n'est pas rempli totalement !"},
                      {"AGENCE", "30006", "0001", "12345678901", "", "Le champ Guichet n'est pas rempli totalement !"},
                      {"AGENCE", "30006", "00001", "1234567890", "", "Le champ N° de Compte n'est pas rempli totalement !"},
                      {"AGENCE", "30006", "00001", "12345678901", "", ""},
                      {"AGENCE", "", "", "", "DE89370400440532013000", ""}};
  // The last row leaves s with a valid IBAN and mode 'V'. The mandate checks after the loop need
  // this state, or a bank detail message could come back instead of theirs.
  for (const TCas& c : cas) {
    s.Domiciliation = c.Dom;
    s.Etab = c.Etab;
    s.Guichet = c.Guichet;
    s.Cpt = c.Cpt;
    s.IBAN = c.Iban;
    EXPECT_EQ(ControlerBanque(s, tatDossier, 'F').Message, c.Message) << c.Etab << "/" << c.Guichet << "/" << c.Cpt;
  }
  // A customer's mandate wants both its reference and its signature date.
  s.RUM = "RUM1";
  EXPECT_EQ(ControlerBanque(s, tatDossier, 'C').Message,
            "La date de signature du mandat SEPA doit-être renseignée car vous avez indiqué un RUM !");
  // The reverse of the previous state: the reference is cleared and the date set, so the message
  // must name the missing reference.
  s.RUM = "";
  s.DateRUM = EncodeDate(2025, 1, 2);
  EXPECT_EQ(ControlerBanque(s, tatDossier, 'C').Message,
            "Le RUM du mandat SEPA doit-être renseignée car vous avez indiqué une date de signature !");
  s.Regl = "R";
  EXPECT_EQ(ControlerBanque(s, tatCommun, 'F').Message,
            "Ce type de règlement n'est pas possible dans la gestion des Tiers Communs, veuillez le modifier !");
  // Blanks count as an empty label. Mode 'R' is still in place and was just refused for common
  // third parties, so getting Libelle as the field at fault shows that the label is checked before
  // the payment mode.
  s.Libelle = "  ";
  EXPECT_EQ(ControlerBanque(s, tatCommun, 'F').Champ, TChampBanque::Libelle);
}

// Deleting a bank frees the unvalidated lines and due dates of the account that used it, not the validated ones,
// nor another account's.
TEST_P(FenetresSaisieMagasin, SuppressionDUneBanqueLibereLesLignesNonValidees) {
  const int32_t t = Tiers("F100");
  const int32_t b = Banque(t, "V");
  Sql(Format("UPDATE TIERS SET BQE_CODE = %d WHERE TIER_CODE = %d", b, t));
  const int32_t ecr = Inserer("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE) VALUES (2024, 3, 'E', 'HA')");
  // Every line made here uses the same bank and mode 'V', so the rows differ only by account and
  // validation value, the two criteria under test.
  const auto ligne = [&](const std::string& Compte, int32_t Validee) {
    return Inserer(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_VAL_ECR, LE_BQE_TIERS, LE_REGL) VALUES "
                          "(%d, '%s', 1, %d, %d, 'V')",
                          ecr, Compte, Validee, b));
  };
  const int32_t libre = ligne("F100", 0), validee = ligne("F100", 3), autre = ligne("F200", 0);
  // Due dates are added for F100's two lines and take the validation value of their line, 0 or 3.
  for (int32_t l : {libre, validee})
    Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_VAL_ECR, ECH_BQE_TIERS, ECH_REGL) VALUES (%d, %d, %d, 'V')", l,
               l == validee ? 3 : 0, b));
  // The bank row goes first: the release works from the two codes it is given, after the deletion,
  // and returns the account concerned.
  Sql(Format("DELETE FROM BANQUE WHERE BQE_CODE = %d", b));
  EXPECT_EQ(LibererBanqueSupprimee(tatDossier, t, b), "F100");
  EXPECT_EQ(Lignes(Format("SELECT BQE_CODE FROM TIERS WHERE TIER_CODE = %d", t)), std::vector<std::string>{"0"});
  // A released line loses its mode along with its bank: bank 0 and 'R' in place of 'V'. The
  // validated line and the line of F200 keep both, although the bank they name no longer exists.
  EXPECT_EQ(Lignes(Format("SELECT LE_CODE, LE_BQE_TIERS, LE_REGL FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_CODE", ecr)),
            (std::vector<std::string>{Format("%d|0|R", libre), Format("%d|%d|V", validee, b), Format("%d|%d|V", autre, b)}));
  EXPECT_EQ(Lignes("SELECT ECH_VAL_ECR, ECH_BQE_TIERS, ECH_REGL FROM ECHEANCE ORDER BY ECH_VAL_ECR"),
            (std::vector<std::string>{"0|0|R", Format("3|%d|V", b)}));
}

TEST_P(FenetresSaisieMagasin, NoteEtRelancesDuTiers) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('C100', 'Client', 'C')");
  TNoteLue lue = LireNoteTiers("C100", 0);
  EXPECT_FALSE(lue.Trouvee);
  // The writer compares the old text with the new one and returns whether it wrote. Empty against
  // empty creates no row.
  EXPECT_FALSE(EcrireNoteTiers("C100", 0, lue, "", ""));
  EXPECT_TRUE(EcrireNoteTiers("C100", 0, lue, "", "Appeler le gérant \"Dupont\""));
  // The note is read back on its exercise only.
  lue = LireNoteTiers("C100", 0);
  ASSERT_TRUE(lue.Trouvee);
  EXPECT_EQ(lue.Texte, "Appeler le gérant \"Dupont\"");
  EXPECT_FALSE(LireNoteTiers("C100", 1).Trouvee);
  // Exercise 1 gets a row of its own for the same account. It serves as a witness until the end of
  // the note checks, where clearing exercise 0 must leave it in place.
  EXPECT_TRUE(EcrireNoteTiers("C100", 1, LireNoteTiers("C100", 1), "", "Note N-1"));
  EXPECT_FALSE(EcrireNoteTiers("C100", 0, lue, lue.Texte, lue.Texte));
  EXPECT_TRUE(EcrireNoteTiers("C100", 0, lue, lue.Texte, "Rappeler"));
  EXPECT_EQ(LireNoteTiers("C100", 0).Texte, "Rappeler");
  // Emptying a note removes it instead of storing an empty text: the next reading reports Trouvee
  // false.
  EXPECT_TRUE(EcrireNoteTiers("C100", 0, LireNoteTiers("C100", 0), "Rappeler", ""));
  EXPECT_FALSE(LireNoteTiers("C100", 0).Trouvee);
  EXPECT_EQ(LireNoteTiers("C100", 1).Texte, "Note N-1");

  TRelanceTiers r;
  // Starts at a value that is no column, so the 0 expected below can only have been set by the
  // refusal.
  int colonne = -1;
  EXPECT_EQ(RefusRelance(r, colonne), "La date de relance doit être renseignée !");
  EXPECT_EQ(colonne, 0);
  r.Date = EncodeDate(2024, 5, 2);
  r.Type = "relance PAR e-mail";
  // Level 0 counts as not filled in. The amount is not set yet either, and the level is what gets
  // reported.
  r.Niveau = 0;
  EXPECT_EQ(RefusRelance(r, colonne), "Le niveau de relance doit être renseigné !");
  r.Niveau = 2;
  r.Montant = Currency::DepuisDouble(150.5);
  EXPECT_EQ(RefusRelance(r, colonne), "");
  EXPECT_EQ(r.Delai, SansDelai);
  TRelanceTiers r2 = r;
  r2.Type = TypesRelance[2];
  r2.DaaId = 41;
  r2.Delai = "15";
  // An older row of C100 that must disappear: writing replaces the account's whole list, so two
  // rows are read back, not three. The row of C200 checks that the replacement stops at the
  // account.
  Sql("INSERT INTO NOTES_TIERS (CPT_CODE, NT_TYPE, NT_NIVEAU) VALUES ('C100', 'ancienne', 1)");
  Sql("INSERT INTO NOTES_TIERS (CPT_CODE, NT_TYPE, NT_NIVEAU) VALUES ('C200', 'autre compte', 1)");
  EcrireRelancesTiers("C100", {r, r2});
  const std::vector<TRelanceTiers> lues = LireRelancesTiers("C100");
  // A fatal check, because the lines below index the vector and would read past its end if a row
  // were missing.
  ASSERT_EQ(lues.size(), 2u);
  EXPECT_EQ(lues[0].Delai, SansDelai);
  EXPECT_EQ(lues[0].Date, EncodeDate(2024, 5, 2));
  EXPECT_EQ(lues[0].Montant, Currency::DepuisDouble(150.5));
  EXPECT_EQ(lues[1].DaaId, 41);
  EXPECT_EQ(lues[1].Delai, "15");
  EXPECT_EQ(Lignes("SELECT NT_TYPE FROM NOTES_TIERS WHERE CPT_CODE = 'C200'"), std::vector<std::string>{"autre compte"});
}

TEST_P(FenetresSaisieMagasin, UnitesDuCompteEtControlesDesQuantites) {
  // KG has bounds on quantity (1 to 100) and on unit price (1 to 20); the two units below leave
  // theirs empty. The cases further down are built around these numbers.
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
      "('KG', 'Kilo', 2, 1, 100, 1, 20)");
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES ('L', 'Litre', 0)");
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES ('H', 'Heure', 4)");
  // An account without any row offers every unit for both quantities.
  TListesUnites libres = ChargerUnitesCompte("607000");
  EXPECT_EQ(libres.Premiere.size(), 3u);
  EXPECT_EQ(libres.Seconde.size(), 3u);
  // The last argument says which quantity the unit is for, 1 or 2. Attaching the same unit twice
  // must leave a single row.
  AttacherUniteCompte("601000", "KG", 1);
  AttacherUniteCompte("601000", "KG", 1);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM UNITE_COMPTE"), std::vector<std::string>{"1"});
  TListesUnites l = ChargerUnitesCompte("601000");
  ASSERT_EQ(l.Premiere.size(), 1u);
  EXPECT_EQ(l.Premiere[0].Code, "KG");
  // The restriction applies to each quantity separately: a row for the first leaves the second
  // open to all three units until L is attached to it.
  EXPECT_EQ(l.Seconde.size(), 3u);
  AttacherUniteCompte("601000", "L", 2);
  l = ChargerUnitesCompte("601000");
  ASSERT_EQ(l.Seconde.size(), 1u);
  EXPECT_EQ(DecimalesUnite("L"), 0);
  // An unknown unit gives -1, because 0 is a real answer: L has no decimals.
  EXPECT_EQ(DecimalesUnite("XX"), -1);
  // 100.00 for 4 units: 25.00 each, above the unit's 20.
  const TPrixUnitaire p = PrixUnitaire(Currency::DepuisDouble(100), Currency::DepuisDouble(4), l.Premiere, "KG");
  EXPECT_EQ(p.Unitaire, Currency::DepuisDouble(25));
  EXPECT_TRUE(p.HorsBornes);
  // A zero quantity gives a zero unit price; the division is not attempted.
  EXPECT_EQ(PrixUnitaire(Currency::DepuisDouble(100), Currency(), l.Premiere, "KG").Unitaire, Currency());
  const Currency cent = Currency::DepuisDouble(100);
  struct TCas {
    double Q1;
    const char* U1;
    double Q2;
    const char* U2;
    const char* Message;
  };
  // The amount is 100 in each case. 10 KG makes 10 each, within 1 to 20, while 2 KG makes 50 and
  // is refused. 200 KG breaks both bounds, since its price would be 0.5, and the quantity is
  // reported first. A second unit is checked even when its quantity is 0, and a second quantity
  // needs a first.
  const TCas cas[] = {
      {10, "KG", 0, "", ""},
      {10, "KG", 0, "L", ""},
      {10, "KG", 0, "KG", "La 2ème unité saisie n'est pas paramétrée pour être utilisée avec ce compte !"},
      {10, "", 0, "", "Vous devez saisir une unité !"},
      {10, "H", 0, "", "L'unité saisie n'est pas paramétrée pour être utilisée avec ce compte !"},
      {200, "KG", 0, "", "La quantité saisie pour cette unité doit être comprise entre 1 et 100 !"},
      {2, "KG", 0, "", "Le prix unitaire pour cette unité doit être compris entre 1 et 20 !"},
      {10, "KG", 3, "H", "La 2ème unité saisie n'est pas paramétrée pour être utilisée avec ce compte !"},
      {10, "KG", 3, "L", ""},
      {0, "", 3, "L", "Vous ne pouvez pas saisir une quantité 2 sans une quantité 1"},
      {0, "", 0, "", ""},
  };
  for (const TCas& c : cas) {
    const TSaisieQuantites s{Currency::DepuisDouble(c.Q1), Currency::DepuisDouble(c.Q2), c.U1, c.U2, cent};
    EXPECT_EQ(ControlerQuantites(s, l).Message, c.Message) << c.Q1 << c.U1 << c.Q2 << c.U2;
  }
  // The same unit twice is refused once a second quantity is given.
  const TSaisieQuantites deuxFois{Currency::DepuisDouble(10), Currency::DepuisDouble(10), "KG", "KG", cent};
  // Uses the unrestricted lists on purpose: with l, KG is not allowed as second unit and that
  // refusal would come before the one tested here.
  EXPECT_EQ(ControlerQuantites(deuxFois, libres).Message, "Vous ne pouvez pas saisir la même unité pour les deux quantités !");
}

TEST_P(FenetresSaisieMagasin, EcrituresTypesDesDeuxNiveaux) {
  // No standard entry anywhere: an empty list with its four fields; a query is no list to fill.
  {
    // Starts without any field, unlike the list further down, so the four fields counted here come
    // from the loader.
    TMemTable seule;
    ChargerEcrituresTypesDans(seule);
    EXPECT_EQ(seule.FieldCount(), 4);
    EXPECT_EQ(seule.RecordCount(), 0);
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ET_CODE FROM ECRITURE_TYPE");
    TChargerEcrType chargeur;
    EXPECT_EQ(MessageEGestion([&] { chargeur.SetDataSet(requete.get()); }),
              "TChargerEcrType: Le DataSet doit être du type TKELTable ou TKbmMemTable");
  }
  // Mask codes are '#' and five digits. With no mask the first is #00000; with 0 and 1 stored, the
  // next is #00002.
  EXPECT_EQ(ProchainCodeMasque("DB_D_COMPTA"), "#00000");
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('#00000', 'M0', TRUE)");
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('#00001', 'M1', TRUE)");
  EXPECT_EQ(ProchainCodeMasque("DB_D_COMPTA"), "#00002");
  // The firm's LOYER, the dossier's own LOYER and SAL; masks are not offered.
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('LOYER', 'Loyer cabinet', FALSE)", "DB_C_COMPTA");
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('TVA', 'Calcul HT', FALSE)", "DB_C_COMPTA");
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_CPT, LT_COL, LT_MONTANT) VALUES ('LOYER', 0, '613200', 'D', '100')",
      "DB_C_COMPTA");
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('LOYER', 'Loyer dossier', FALSE)");
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('SAL', 'Salaires', FALSE)");
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_LIB, LT_CPT, LT_COL, LT_MONTANT, LT_TVA_CODE) VALUES "
      "('SAL', 1, 'Net', '421', 'C', 'N°1 - N°2', 'T1')");
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_LIB, LT_CPT, LT_COL, LT_MONTANT) VALUES "
      "('SAL', 0, 'Brut \"mensuel\"', '641', 'D', 'F[641...]')");
  TMemTable liste;
  // The caller has already defined a field and a primary index. The loader must accept them and
  // add the missing fields, and the index gives the code order read below.
  liste.FieldDefs().Add("ET_CODE", ftString, 6);
  liste.AddIndex("Code", "ET_CODE", ixPrimary);
  liste.SetIndexName("Code");
  ChargerEcrituresTypesDans(liste);
  std::vector<std::string> lus;
  for (liste.First(); !liste.Eof(); liste.Next())
    lus.push_back(liste.FieldByName("ET_CODE").AsString() + "|" + liste.FieldByName("ET_LIB").AsString() + "|" +
                  liste.FieldByName("ORIGINE").AsString() + "|" + liste.FieldByName("DATABASE_NAME").AsString());
  // LOYER exists at both levels and appears once, with the dossier's label. TVA has no dossier
  // counterpart and comes from the firm. The last column keeps the database of origin, needed
  // later to open the right lines.
  EXPECT_EQ(lus, (std::vector<std::string>{"LOYER|Loyer dossier|Dossier|DB_D_COMPTA", "SAL|Salaires|Dossier|DB_D_COMPTA",
                                           "TVA|Calcul HT|Cabinet|DB_C_COMPTA"}));
  EXPECT_FALSE(liste.FieldByName("DATABASE_NAME").Visible());
  EXPECT_EQ(liste.FieldByName("ET_LIB").DisplayLabel(), "Libellé");
  // The lines of a standard entry are read where it came from.
  std::unique_ptr<TKELTable> lignes = KELBdd::CreerTable("DB_D_COMPTA", "LIGNE_TYPE", "PrimaryKey", false);
  // Filters on the code, then lets OuvrirBaseEcritureType point the table at the database recorded
  // in the list. The result is true for the dossier's level and false for the firm's; an unknown
  // code also gives false, so false alone does not prove that the entry is the firm's.
  const auto ouvrir = [&](const std::string& Code) {
    lignes->SetFilter("ET_CODE = '" + Code + "'");
    lignes->SetFiltered(true);
    return OuvrirBaseEcritureType(Code, liste, *lignes);
  };
  EXPECT_FALSE(ouvrir("TVA"));
  EXPECT_EQ(lignes->DatabaseName(), "DB_C_COMPTA");
  EXPECT_TRUE(ouvrir("SAL"));
  EXPECT_EQ(lignes->DatabaseName(), "DB_D_COMPTA");
  EXPECT_FALSE(OuvrirBaseEcritureType("ABSENT", liste, *lignes));
  lignes->Close();

  // The copy to the firm replaces its standard entry of that code, with the lines in order and no VAT.
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('SAL', 'Ancien', FALSE)", "DB_C_COMPTA");
  // This old line must vanish: had the copy merged instead of replaced, account 999 would remain
  // among the lines compared below.
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_CPT) VALUES ('SAL', 0, '999')", "DB_C_COMPTA");
  EXPECT_TRUE(EcritureTypeExiste("DB_C_COMPTA", "SAL"));
  TransfererEcritureType("SAL", "DB_D_COMPTA", "DB_C_COMPTA");
  EXPECT_EQ(Lignes("SELECT ET_LIB FROM ECRITURE_TYPE WHERE ET_CODE = 'SAL'", "DB_C_COMPTA"), std::vector<std::string>{"Salaires"});
  // IFNULL makes a null and an empty VAT code look alike, hence the empty last column. The amounts
  // hold formulas and quotes, which have to arrive character for character.
  EXPECT_EQ(Lignes("SELECT LT_ORDRE, LT_LIB, LT_CPT, LT_COL, LT_MONTANT, IFNULL(LT_TVA_CODE, '') FROM LIGNE_TYPE WHERE "
                   "ET_CODE = 'SAL' ORDER BY LT_ORDRE",
                   "DB_C_COMPTA"),
            (std::vector<std::string>{"0|Brut \"mensuel\"|641|D|F[641...]|", "1|Net|421|C|N°1 - N°2|"}));
  // The firm's LOYER is untouched.
  EXPECT_EQ(Lignes("SELECT LT_CPT FROM LIGNE_TYPE WHERE ET_CODE = 'LOYER'", "DB_C_COMPTA"), std::vector<std::string>{"613200"});
}

TEST_P(FenetresSaisieMagasin, TiersOuvertSurUnCompteAbsent) {
  std::unique_ptr<TKELTable> tiers = KELBdd::CreerTable("DB_D_COMPTA", "TIERS", "CPT_CODE");
  TIdentiteTiers id;
  id.Compte = " C500 ";
  id.RaisonSociale = " Martin & fils ";
  id.Siren = "123456789";
  // Neither the account nor the third party exists yet, so both rows are created from the
  // identity. Account and name are trimmed, and the name becomes the account's label.
  const int32_t code = OuvrirTiersSurCompte(*tiers, tatDossier, id);
  EXPECT_GT(code, 0);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_CATEG, CPT_LIB, CPT_LETTRABLE, CPT_JNL_CENTR FROM COMPTE WHERE CPT_CODE = 'C500'"),
            std::vector<std::string>{"C500|C|Martin & fils|O|R"});
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, TIER_RS, TIER_SIREN, IFNULL(TIER_TEL, '') FROM TIERS WHERE TIER_CODE = %d", code)),
            std::vector<std::string>{"C500|Martin & fils|123456789|"});
  // Opened again, the same third party is found and its empty parts left alone.
  id.RaisonSociale = "";
  id.Tel = "0102030405";
  // The same code comes back, so no second row was made. The empty name leaves "Martin & fils" in
  // place while the new telephone number is filled in.
  EXPECT_EQ(OuvrirTiersSurCompte(*tiers, tatDossier, id), code);
  EXPECT_EQ(Lignes(Format("SELECT TIER_RS, TIER_TEL FROM TIERS WHERE TIER_CODE = %d", code)),
            std::vector<std::string>{"Martin & fils|0102030405"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = 'C500'"), std::vector<std::string>{"1"});
  tiers->Close();
}

TEST_P(FenetresSaisieMagasin, RelancesDuCompteEtCopieDansLesFournisseursCommuns) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('C100', 'Client', 'C', FALSE)");
  // The level is passed as a position counted from 0 and stored one higher: 2 is read back as 3,
  // and 9 becomes 10, the level for no reminders.
  EcrireRelancesCompte("C100", 2, Currency::DepuisDouble(50), EncodeDate(2024, 6, 1));
  TRelancesCompte r = LireRelancesCompte("C100");
  EXPECT_TRUE(r.Trouve);
  EXPECT_EQ(r.Niveau, 3);
  EXPECT_EQ(r.Seuil, Currency::DepuisDouble(50));
  EXPECT_EQ(r.Date, EncodeDate(2024, 6, 1));
  // "Ne pas relancer": level 10 and no threshold; no date is the zero date.
  EcrireRelancesCompte("C100", 9, Currency::DepuisDouble(50), 0);
  r = LireRelancesCompte("C100");
  EXPECT_EQ(r.Niveau, NiveauNePasRelancer);
  EXPECT_EQ(r.Seuil, Currency());
  EXPECT_EQ(r.Date, 0);
  EXPECT_FALSE(LireRelancesCompte("F100").Trouve);

  const int32_t t = Tiers("F100");
  // Three fields with different fates: the OCR zone and the NIC follow the third party to the
  // common suppliers, while the reminder e-mail is expected empty there.
  Sql(Format("UPDATE TIERS SET TIER_ADR_EMAIL_RELANCE = 'r@x.fr', TIER_ZONE_OCR = 'OCR1', TIER_NIC = '00012' WHERE TIER_CODE = %d", t));
  Sql(Format("INSERT INTO RECO_TIERS (TIER_CODE, RECO_TYPE, RECO_TAUX, RECO_LEFT, RECO_RIGHT, RECO_TOP, RECO_BOTTOM) VALUES "
             "(%d, 'SIREN', 0.5, '10', '20', '30', 40)",
             t));
  EXPECT_FALSE(EstFournisseurCommun("F100"));
  // Returns the key of the copy in the firm's database, which need not equal t. The recognition
  // rows are copied under this new key.
  const int32_t commun = CopierTiersCommun(t);
  EXPECT_TRUE(EstFournisseurCommun("F100"));
  EXPECT_EQ(ComptesFournisseursCommuns(), std::vector<std::string>{"F100"});
  EXPECT_EQ(Lignes(Format("SELECT TIER_RS, TIER_NIC, TIER_ZONE_OCR, IFNULL(TIER_ADR_EMAIL_RELANCE, '') FROM TIERS WHERE "
                          "TIER_CODE = %d",
                          commun),
                   "DB_C_COMPTA"),
            std::vector<std::string>{"Tiers F100|00012|OCR1|"});
  EXPECT_EQ(Lignes(Format("SELECT RECO_TYPE, RECO_TAUX, RECO_BOTTOM FROM RECO_TIERS WHERE TIER_CODE = %d", commun), "DB_C_COMPTA"),
            std::vector<std::string>{"SIREN|0,5|40"});
  // A second copy is refused before anything is written.
  EXPECT_EQ(MessageEGestion([&] { CopierTiersCommun(t); }),
            "Copie impossible, le compte Tiers existe déjà dans les Fournisseurs communs !");
  // The count is still 1 after the refusal, so the existence check came before the insertion.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TIERS", "DB_C_COMPTA"), std::vector<std::string>{"1"});
}

// A TEST_P body runs only through an instantiation: without this line none of the tests above
// would run on any store.
KEL_INSTANCIER_MAGASINS(FenetresSaisieMagasin);

}  // namespace
}  // namespace kel
