// The dossier record rules on real commons and the open dossier "D1" (exercise 2024): the VAT regimes, the
// checks before a store in their order (dates, validated entries and history of the open dossier, SIREN and
// NIC, the creditor identifier), the values the store takes, the selective codes, the reference dossiers,
// the observations' limit and the "tenue" value written twice.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/admin/FicheDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

// GoogleTest builds a new fixture for each test, so changes to Saisie and Contexte stay within one
// test. The tests write to the database by SQL and through Table, and hand the rules the row, the
// typed input and the context.
class FicheDossier : public TDossierOuvertTest {
protected:
  // Sets a baseline that PreparerEnregistrement accepts: SIREN, NIC and chart filled, the exercise
  // typed as in the context. A test then spoils one thing at a time, and a refusal can be traced
  // to it.
  FicheDossier() {
    Table = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey");
    EXPECT_TRUE(Table->FindKey({Variant("1"), Variant("D1")}));
    Table->Edit();
    Table->FieldByName("DOS_SIREN").SetAsString("123456789");
    Table->FieldByName("DOS_NIC").SetAsString("00012");
    Table->FieldByName("PR_CODE").SetAsString("BIC");
    Table->Post();
    Contexte.DateDebExercice = EncodeDate(2024, 1, 1);
    Contexte.DateFinExercice = EncodeDate(2024, 12, 31);
    // These flags describe work in accounting on the open dossier itself. Tests of another dossier
    // or another program lower them, which changes the checks applied.
    Contexte.LigneDossierOuvert = Contexte.FichierComptaExiste = Contexte.TravailCompta = Contexte.DossierOuvert = true;
    Contexte.CodeCabinetEnCours = "1";
    Saisie.PRCodeRef = "BIC";
    Saisie.DebutExercice = "01/01/2024";
    Saisie.FinExercice = "31/12/2024";
  }
  // Rereads the table and finds D1 again, because the tests change DOSSIER by SQL behind this
  // cursor. The reference returned is Table itself, so a later call moves the row that an earlier
  // reference sees.
  TKELTable& Ligne() {
    Table->Refresh();
    EXPECT_TRUE(Table->FindKey({Variant("1"), Variant("D1")}));
    return *Table;
  }
  std::string Preparer() {
    // An empty optional means the row may be stored; otherwise the refusal carries its text, the
    // page and the control.
    const auto r = TRegleFicheDossier::PreparerEnregistrement(Ligne(), Saisie, Contexte);
    // Joins the three parts of a refusal so that one string comparison checks them all; acceptance
    // gives an empty string.
    const std::string m = r ? r->Message + " / " + r->Page + " / " + r->Controle : "";
    // Drops what the rules wrote to the row, so the next case starts from the stored values. The
    // state is tested because a call may leave the row out of edit.
    if (Table->State() == dsEdit) Table->Cancel();
    return m;
  }
  // A validated entry of the open dossier on that day.
  static void EcritureValidee(int Annee, int Mois, int Jour, int Code) {
    // The date is split over two tables: year and month here, the day in LIGNE_ECRITURE, tied by
    // ECR_CODE. Each call therefore needs its own Code.
    Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_COL_VAL) VALUES (" + std::to_string(Code) + ", " +
        std::to_string(Annee) + ", " + std::to_string(Mois) + ", 'V1')");
    Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR) VALUES (" + std::to_string(Code) + ", " + std::to_string(Jour) + ")");
  }
  std::unique_ptr<TKELTable> Table;
  TSaisieFicheDossier Saisie;
  TContexteFicheDossier Contexte;
};

// The index is what the input keeps for the regime, so the position of a row in the table matters
// as much as its code.
TEST_F(FicheDossier, RegimesTVA) {
  ASSERT_EQ(RegimesTVA().size(), 15u);
  EXPECT_EQ(RegimesTVA()[IndexRegimeNouveauDossier].Code, "EM");
  // Indexes start at 0, so 14 is the last of the 15 rows.
  EXPECT_EQ(IndexRegimeTVA("RFB"), 14);
  // A caller can't tell an unknown code from the first row by the index alone.
  EXPECT_EQ(IndexRegimeTVA("ZZ"), 0);  // not in the table: the first row
  // A dossier stored without touching the regime list keeps the new dossier's EM.
  Sql("UPDATE DOSSIER SET DOS_REG = NULL WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  // Saisie.IndexRegime is left at its default here, and that default must lead to EM even though
  // the column is null.
  ASSERT_FALSE(TRegleFicheDossier::PreparerEnregistrement(Ligne(), Saisie, Contexte));
  // PreparerEnregistrement fills the row without storing it; the caller posts. The SQL read that
  // follows then sees the database and not the edit buffer.
  Table->Post();
  EXPECT_EQ(Lignes("SELECT DOS_REG FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN").at(0), "EM");
}

TEST_F(FicheDossier, VerificationsAvantEnregistrementDansLeurOrdre) {
  // The two entries, 1 February and 30 November 2024, are the outer limits: an accepted exercise
  // of the open dossier has to contain both.
  EcritureValidee(2024, 2, 1, 1);
  EcritureValidee(2024, 11, 30, 2);
  // The historical entry of 15 June 2023 lies outside the usual exercise and counts only when the
  // start is moved back before it.
  Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, HE_ANNEE, HE_MOIS) VALUES (1, 2023, 6)");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HE_CODE, HLE_JOUR) VALUES (1, 15)");
  // Attendu holds the string Preparer returns, empty when the dates are accepted.
  struct Cas {
    const char* Nom;
    std::string Debut, Fin;
    std::string Attendu;
  };
  // The bounds are inclusive: 01/02/2024 to 30/11/2024 passes, while 02/02 or 29/11 leaves one
  // entry out. The start after the end also leaves the entries out, yet the answer is about the
  // date order, so that check comes first. The last case contains both validated entries, which
  // lets the history check answer.
  const Cas cas[] = {
      {"dates inchangées", "01/01/2024", "31/12/2024", ""},
      {"début égal à la fin", "01/02/2024", "01/02/2024",
       "Le dossier contient des écritures validées en dehors des plages de l'exercice saisi\r\nLa modification est impossible ! / "
       "Fiscal / DOS_DEB_EX0"},
      {"écritures sur les bornes", "01/02/2024", "30/11/2024", ""},
      {"une écriture avant le début", "02/02/2024", "31/12/2024",
       "Le dossier contient des écritures validées en dehors des plages de l'exercice saisi\r\nLa modification est impossible ! / "
       "Fiscal / DOS_DEB_EX0"},
      {"une écriture après la fin", "01/01/2024", "29/11/2024",
       "Le dossier contient des écritures validées en dehors des plages de l'exercice saisi\r\nLa modification est impossible ! / "
       "Fiscal / DOS_DEB_EX0"},
      {"date invalide", "31/02/2024", "31/12/2024",
       "Les dates de début et de fin d'exercice sont incorrectes ! / Fiscal / DOS_DEB_EX0"},
      {"début après la fin", "01/01/2025", "31/12/2024",
       "La date de fin d'exercice est inférieure au début d'exercice ! / Fiscal / DOS_FIN_EX0"},
      {"historique dans l'exercice", "01/06/2023", "30/11/2024",
       "Changement d'exercice impossible, car présence d'écritures historiques entre 01/06/2023 et 30/11/2024! / Fiscal / "
       "DOS_DEB_EX0"},
  };
  for (const Cas& c : cas) {
    Saisie.DebutExercice = c.Debut;
    Saisie.FinExercice = c.Fin;
    // EXPECT lets the remaining cases run after a failure, and the case name tells which one
    // failed.
    EXPECT_EQ(Preparer(), c.Attendu) << c.Nom;
  }
  // Another dossier than the open one: its entries are not the open dossier's, the start equal to the end passes.
  Contexte.LigneDossierOuvert = false;
  Contexte.TravailCompta = false;
  // The same single day was refused above because the entry of 30 November fell outside it.
  Saisie.DebutExercice = Saisie.FinExercice = "01/02/2024";
  EXPECT_EQ(Preparer(), "");
  // Acceptable dates are put back, so the refusals below can only come from the identifiers.
  Saisie.DebutExercice = "01/01/2024";
  Saisie.FinExercice = "31/12/2024";
  // SIREN and NIC, then the creditor identifier.
  Sql("UPDATE DOSSIER SET DOS_NIC = '  ' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  // A NIC made of spaces counts as empty. The refusal points to DOS_SIREN even though the SIREN is
  // filled, one control standing for the pair.
  EXPECT_EQ(Preparer(), "Le SIREN et le NIC doivent être renseignés ! / Fiscal / DOS_SIREN");
  // The NIC is restored so that its check no longer answers before the one on the creditor
  // identifier. FR12-ZZZ is also too short, with 8 characters, but the message is about the dash:
  // characters are checked before length.
  Sql("UPDATE DOSSIER SET DOS_NIC = '00012', DOS_ICS = 'FR12-ZZZ' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  EXPECT_EQ(Preparer(), "Le code d'identification de l'ICS contient des caractères non autorisés / Banque / DOS_ICS");
  // An empty reference chart reaches the caller.
  Saisie.PRCodeRef = " ";
  EXPECT_THROW(TRegleFicheDossier::PreparerEnregistrement(Ligne(), Saisie, Contexte), EGestion);
  // The exception came from a direct call, without the clean-up in Preparer, so the row is
  // cancelled here.
  Table->Cancel();
}

TEST_F(FicheDossier, RegleICS) {
  // A null message means accepted, and an empty identifier is accepted as it is optional. The
  // length runs from 13 to 28: 12 and 29 are refused. The first two places take letters and the
  // next two digits, so F1 and A2 fail on format. A space or an accented letter fails on
  // characters.
  const std::pair<const char*, const char*> cas[] = {
      {"", nullptr},
      {"FR12ZZZ123456", nullptr},
      {"FR12ZZZ12345", "La taille du code d'identification de l'ICS est incorrect"},
      {"FR12ZZZ12345678901234567890X", nullptr},  // 28
      {"FR12ZZZ12345678901234567890XY", "La taille du code d'identification de l'ICS est incorrect"},
      {"F112ZZZ123456", "Le code d'identification de l'ICS est mal formaté"},
      {"FRA2ZZZ123456", "Le code d'identification de l'ICS est mal formaté"},
      {"FR12 ZZ123456", "Le code d'identification de l'ICS contient des caractères non autorisés"},
      {"FR12ZZÉ123456", "Le code d'identification de l'ICS contient des caractères non autorisés"},
  };
  for (const auto& [ics, message] : cas) {
    // VerifierICS works on the text alone, without a table row or a context.
    const std::optional<std::string> r = TRegleFicheDossier::VerifierICS(ics);
    EXPECT_EQ(r.value_or(""), message ? message : "") << ics;
  }
}

TEST_F(FicheDossier, ValeursPrisesALEnregistrement) {
  // The row starts with values the store has to change: a first name on a legal person, an account
  // code with spaces around it, and group type M.
  Sql("UPDATE DOSSIER SET DOS_MORALE = True, DOS_PRENOM = 'Jean', CPT_CODE = ' 411D1 ', DOS_GRP_TYPE = 'M' WHERE DOS_CODE = 'D1'",
      "DB_C_COMMUN");
  Saisie.PRCodeRef = "BNC";
  Saisie.IndexRegime = IndexRegimeTVA("RT");
  Saisie.JourEcheanceTVA = 19;
  Saisie.Implantation = "02";
  Saisie.FinExercice = "31/12/2024";
  // With the group hidden, the stored type M must not survive: it becomes R.
  Contexte.GroupeMasque = true;
  ASSERT_FALSE(TRegleFicheDossier::PreparerEnregistrement(Ligne(), Saisie, Contexte));
  Table->Post();
  // Lignes joins the columns with a bar, so the empty place between 02 and 411D1 is the first
  // name, cleared for a legal person. The account code comes back trimmed, and the chart is the
  // typed BNC, no longer BIC.
  EXPECT_EQ(Lignes("SELECT PR_CODE, DOS_REG, DOS_JOUR_ECHEANCE_TVA, DOS_IMPLANTATION, DOS_PRENOM, CPT_CODE, DOS_GRP_TYPE FROM "
                   "DOSSIER WHERE DOS_CODE = 'D1'",
                   "DB_C_COMMUN")
                .at(0),
            "BNC|RT|19|02||411D1|R");
  // The end typed as text is stored as a date.
  EXPECT_EQ(Ligne().FieldByName("DOS_FIN_EX0").AsDateTime(), EncodeDate(2024, 12, 31));
  Sql("UPDATE DOSSIER SET DOS_TITRE = 'SARL', DOS_RS = 'Dupont', DOS_PRENOM = '' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  // The title and the name are joined by one space, with none left at the end when the first name
  // is empty.
  EXPECT_EQ(TRegleFicheDossier::RaisonSociale(Ligne()), "SARL Dupont");
}

TEST_F(FicheDossier, CodesSelectifsEtObservations) {
  // Each character is one of 20 slots and a space is an empty slot, so B lands in slot 2. Slots
  // past the end of a short text are empty too.
  std::array<std::string, 20> codes = TRegleFicheDossier::LireCodesSelectifs("A B");
  EXPECT_EQ(codes[0], "A");
  EXPECT_EQ(codes[1], "");
  EXPECT_EQ(codes[2], "B");
  EXPECT_EQ(codes[19], "");
  // A slot holds one character: only the Z of Zy is written.
  codes[19] = "Zy";
  const std::string sel = TRegleFicheDossier::EcrireCodesSelectifs(codes);
  EXPECT_EQ(sel.size(), 20u);
  // Empty slots are written as spaces to keep the positions: A B, 16 spaces, then Z make 20.
  EXPECT_EQ(sel, "A B                Z");

  // The limit counts characters and not bytes, so a two-byte letter is placed exactly on it.
  std::string obs(TRegleFicheDossier::LongueurMaxObservations - 1, 'x');
  obs += "é";  // 65000 characters, one of two bytes
  EXPECT_FALSE(TRegleFicheDossier::LimiterObservations(obs));
  obs += "é";
  // True reports that the text was cut, and the cut is made in place.
  EXPECT_TRUE(TRegleFicheDossier::LimiterObservations(obs));
  // 64999 single bytes and one letter of two bytes make 65001 bytes for 65000 characters. A cut by
  // bytes would split that letter.
  EXPECT_EQ(obs.size(), TRegleFicheDossier::LongueurMaxObservations + 1);  // the last é whole, the extra one gone
  EXPECT_EQ(obs.substr(obs.size() - 2), "é");
}

TEST_F(FicheDossier, DossiersDeReference) {
  // An empty DOS_CAB_CODE_REF means the referring dossier's own firm. D2 thus refers to D1 of firm
  // 1, as D3 does from firm 2 by naming firm 1, while D4 refers to another D1.
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_CODE_REF, DOS_CAB_CODE_REF) VALUES ('1', 'D2', 'D1', '')", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_CODE_REF, DOS_CAB_CODE_REF) VALUES ('2', 'D3', 'D1', '1')", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_CODE_REF, DOS_CAB_CODE_REF) VALUES ('2', 'D4', 'D1', '')", "DB_C_COMMUN");
  EXPECT_TRUE(TRegleFicheDossier::EstReference("D1", "1"));
  // D2 refers to a dossier but none refers to it; the link counts in one direction only.
  EXPECT_FALSE(TRegleFicheDossier::EstReference("D2", "1"));
  // Must clear both D2 and D3, whichever way they name firm 1; one left over would keep D1 a
  // reference.
  TRegleFicheDossier::RetirerReference("D1", "1");
  EXPECT_FALSE(TRegleFicheDossier::EstReference("D1", "1"));
  // D4 refers to the D1 of its own firm "2": kept.
  EXPECT_EQ(Lignes("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE_REF = 'D1'", "DB_C_COMMUN"), std::vector<std::string>{"D4"});
}

TEST_F(FicheDossier, TenueEcriteUneFoisPuisMiseAJour) {
  const std::string lecture = "SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'OGBIC00_TENUE' AND EC_MOIS = 0";
  TRegleFicheDossier::EcrireTenue(true);
  EXPECT_EQ(Lignes(lecture), std::vector<std::string>{"1 - Tenue"});
  TRegleFicheDossier::EcrireTenue(true);
  // After two identical writes and one different, the single row read below shows that the value
  // is updated and not inserted again.
  TRegleFicheDossier::EcrireTenue(false);
  EXPECT_EQ(Lignes(lecture), std::vector<std::string>{"2 - Surveillée"});
}

}  // namespace

namespace {

// The open dossier is the parent of an integrated tax group with the VAT-DGE option: choosing the single
// taxable person warns and clears the option once; "Non concerné" empties the group's values; the closing
// check of the single taxable person's key.
TEST_F(FicheDossier, GroupeTVAAssujettiUnique) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_GRP_TYPE = 'M', DOS_GRP_NON_INTEGRE_FISC = False WHERE DOS_CODE = 'D1'");
  // The row was changed by SQL, so the shared table is refreshed and the dossier initialised
  // again; otherwise they could still hold the former group type.
  KELBdd::RafraichirTables({DataModuleBDDCommun().TableDOSSIER()});
  DataModuleBDDCommun().InitialiserDossier("D1", false);
  Parametre("PAR_GROUPE_TVA", Variant(true));
  TKELTable& t = Ligne();
  // The returned text is a warning and not a refusal: the choice is made all the same, and the
  // status and regime checked below are filled.
  const std::optional<std::string> conflit = TRegleFicheDossier::ChoisirTypeAssujettiUnique(t, "A", true);
  ASSERT_TRUE(conflit.has_value());
  // Only the part after the first line break is compared, the sentence that tells of the option
  // being switched off.
  EXPECT_EQ(conflit->substr(conflit->find("\r\n") + 2), "Cette option a été désactivée dans les paramètres comptables du dossier.");
  EXPECT_FALSE(Compta().TablePARAMETRE()->FieldByName("PAR_GROUPE_TVA").AsBoolean());
  EXPECT_EQ(t.FieldByName("DOS_STA_AU").AsString() + "|" + t.FieldByName("DOS_REG_AU").AsString(), "2800|EM");
  EXPECT_FALSE(TRegleFicheDossier::ChoisirTypeAssujettiUnique(t, "A", true).has_value());  // the option is off now

  using R = TRegleFicheDossier;
  // The dossier's own key, against which the keys in the table below are compared.
  t.FieldByName("DOS_CEE").SetAsString("40");
  struct TCas {
    const char *CleAU, *Message;
    // Modifiable is passed to the check, Bloquant is expected from it. When the key can't be
    // edited, the same conflict adds where to correct it and no longer blocks. The key with a
    // leading space still equals 40, so spaces are ignored.
    bool Modifiable, Bloquant;
  } cas[] = {{"", "Le code CEE/intracommunautaire de l'assujetti unique doit être renseigné !", true, true},
             {" 40", "Le code CEE/intracommunautaire ne peut pas être le même que celui du dossier !", true, true},
             {"40", "Le code CEE/intracommunautaire ne peut pas être le même que celui du dossier !\r\nVeuillez renseigner le numéro "
                    "dans la fiche du dossier de Praxova (onglet fiscal).", false, false},
             {"41", nullptr, true, true}};
  for (const TCas& c : cas) {
    t.FieldByName("DOS_CEE_AU").SetAsString(c.CleAU);
    const std::optional<R::TRefusAssujettiUnique> r = R::VerifierAssujettiUnique(t, c.Modifiable);
    if (c.Message == nullptr) {
      EXPECT_FALSE(r.has_value());
      continue;
    }
    // ASSERT stops the test here, because reading an empty optional below would be undefined.
    ASSERT_TRUE(r.has_value()) << c.CleAU;
    EXPECT_EQ(r->Message, c.Message);
    EXPECT_EQ(r->Bloquant, c.Bloquant);
  }

  // Filled first, so that the emptying by type N shows on these columns too.
  t.FieldByName("DOS_SIREN_AU").SetAsString("303265045");
  t.FieldByName("DOS_AU").SetAsString("D9");
  EXPECT_FALSE(R::ChoisirTypeAssujettiUnique(t, "N", true).has_value());
  for (const char* c : {"DOS_SIREN_AU", "DOS_CEE_AU", "DOS_REG_AU", "DOS_STA_AU", "DOS_AU"}) EXPECT_EQ(t.FieldByName(c).AsString(), "") << c;
  // The key is empty again, which was refused for type A; it passes now because the type is looked
  // at first.
  EXPECT_FALSE(R::VerifierAssujettiUnique(t, true).has_value());  // no longer the single taxable person
  t.Cancel();
}

}  // namespace

namespace {

// The declaration 2258 of a subsidiary writes its parent's identity; a subsidiary without parent code writes
// nothing; a parent code that is no parent is refused; clearing the box clears the subsidiaries.
TEST_F(FicheDossier, Declaration2258) {
  // The parent's street begins with a space and its country is empty, two details that the written
  // values below depend on.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_GRP_TYPE, DOS_TITRE, DOS_RS, DOS_NUM_VOIE, "
                                     "DOS_NAT_VOIE, DOS_POSTAL, DOS_BUREAU, DOS_PAYS, DOS_SIREN, DOS_NIC) VALUES ('1', 'M1', 'M', 'SA', "
                                     "'Mere', '12', ' rue Haute', '75001', 'Paris', '', '303265045', '00011')");
  const auto valeurs = [] {
    return Lignes("SELECT EC_CODE, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '65%' ORDER BY EC_CODE");
  };
  TKELTable& t = Ligne();
  t.Edit();
  // This stays in the edit buffer and is cancelled later, so the rule has to work from the row it
  // is given.
  t.FieldByName("DOS_GRP_TYPE").SetAsString("F");
  TRegleFicheDossier::EnregistrerDeclaration2258(t, true, "1");  // no parent code
  EXPECT_TRUE(valeurs().empty());
  t.FieldByName("DOS_GRP_MERE").SetAsString("D1");  // not a parent
  // A try block is used because the message is checked as well as the type; ADD_FAILURE catches
  // the case where nothing is thrown.
  try {
    TRegleFicheDossier::EnregistrerDeclaration2258(t, true, "1");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Dossier mère non trouvé \"D1\" !");
  }
  t.FieldByName("DOS_GRP_MERE").SetAsString("M1");
  TRegleFicheDossier::EnregistrerDeclaration2258(t, true, "1");
  // The number and street are joined without a double space, and SIREN plus NIC give the 14 digits
  // of 65PP_NIF. The empty country is written too, as an empty value.
  EXPECT_EQ(valeurs(), (std::vector<std::string>{"65DPP2|X", "65PP_ADR|12 rue Haute", "65PP_CP|75001", "65PP_FJ|SA",
                                                 "65PP_NIF|30326504500011", "65PP_NOM|Mere", "65PP_PAYS|", "65PP_VIL|Paris"}));
  t.Cancel();
  Sql("INSERT INTO FILIALE (FIL_2258) VALUES ('X')");
  TRegleFicheDossier::EnregistrerDeclaration2258(t, false, "1");
  // The subsidiary's row must remain with its mark gone; at(0) would throw if the row had been
  // deleted.
  EXPECT_NE(Lignes("SELECT FIL_2258 FROM FILIALE").at(0), "X");
}

// The 2258 values go to the month the revision date gives: 0 at the exercise end, the revision month before it.
TEST_F(FicheDossier, Declaration2258AuMoisDeLaRevision) {
  TKELTable& t = Ligne();
  t.Edit();
  t.FieldByName("DOS_GRP_TYPE").SetAsString("M");
  int a = 0, m = 0, j = 0;
  // The month is worked out from the exercise end, not fixed. For an end on 31/12/2024, 200 days
  // earlier is 14/06/2024, which gives month 6.
  DecodeDate(FinExercice() - 200, a, m, j);
  for (const auto& [revision, mois] : std::vector<std::pair<TDateTime, int>>{{FinExercice(), 0}, {FinExercice() - 200, m}}) {
    Parametre("PAR_REV_DATE", Variant(revision));
    // Removes the rows of the previous turn, which would otherwise appear in the unfiltered read
    // of the months below.
    Sql("DELETE FROM EXTRA_COMPTABLE");
    TRegleFicheDossier::EnregistrerDeclaration2258(t, true, "1");
    // A parent writes the single mark 65DPP1 and no identity. EC_MOIS is read and not filtered on,
    // so a value in the wrong month fails the test.
    EXPECT_EQ(Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '65%'"),
              std::vector<std::string>{"65DPP1|" + std::to_string(mois) + "|X"}) << mois;
  }
  t.Cancel();
}

}  // namespace

namespace {

TEST_F(FicheDossier, PlanDeReferenceCE) {
  std::string plan = "BIC";
  // Captures plan by reference, so assigning plan later changes the chart the dossier is taken to
  // hold. An empty string means CE is accepted.
  const auto refus = [&](const TContexteFicheDossier& c) {
    const std::optional<TRefusFicheDossier> r = TRegleFicheDossier::VerifierPlanCE(plan, "CE", c);
    return r ? r->Message : std::string();
  };
  // The open dossier without analytic accounting, then in the payroll program.
  Parametre("PAR_NIV_ANA", Variant(int32_t(0)));
  EXPECT_EQ(refus(Contexte), "Le plan de référence du dossier ne peut-être \"CE\" car le dossier n'est pas paramétré en analytique !");
  TContexteFicheDossier paie = Contexte;
  paie.TravailCompta = false;
  // The analytic level is still 0, yet the answer is about accounting: that condition is checked
  // before the analytic one.
  EXPECT_EQ(refus(paie), "Le dossier doit être ouvert en comptabilité pour choisir le plan de référence \"CE\" !");
  // With analytic accounting: accepted, its two sections made (an existing one without label named).
  Sql("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ('ASC', '', '', '')");
  // The section was inserted by SQL, so the shared table is refreshed to let the rule find it
  // instead of adding a second ASC.
  Rafraichir(Compta().TableSECTION_ANA());
  Parametre("PAR_NIV_ANA", Variant(int32_t(1)));
  // This call does more than check: it also creates the missing section AEP and gives ASC its
  // label.
  EXPECT_EQ(refus(Contexte), "");
  EXPECT_EQ(Lignes("SELECT SEC_N1, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N1"),
            (std::vector<std::string>{"AEP|Activités Economiques et Professionnelles", "ASC|Activités Sociales et Culturelles"}));
  // Another dossier: only when it holds the chart already.
  TContexteFicheDossier autre = Contexte;
  autre.LigneDossierOuvert = false;
  // Analytic accounting is on by now, but it belongs to the open dossier and doesn't help another
  // one.
  EXPECT_EQ(refus(autre), "Le dossier doit être ouvert pour choisir le plan de référence \"CE\" !");
  plan = "CE";
  EXPECT_EQ(refus(autre), "");
  autre.DossierOuvert = false;
  EXPECT_EQ(refus(autre), "");
  plan = "BIC";
  // With no dossier open, the chart already held still decides: CE passed just above, BIC is
  // refused.
  EXPECT_NE(refus(autre), "");
}

}  // namespace
