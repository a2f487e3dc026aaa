// The detail files of the tax forms on an open dossier: the editor's rules (structure line, totals, lists,
// save path, Cancel of an empty file, buttons), the recoveries from the entry lines and from the year-end
// accruals (template first, the dossier's old file kept when a recovery fails), the validations of a filled
// file, and the field actions of a previewed form with their editor, commands, message and launched file.
// Files are checked by their bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_RecupDetails.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/KELListes.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/KELShell.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;

// Each column is written "(title)NAME TYPE" and columns are parted by ";". The recoveries below
// end their rows with one more ";" after the last column, while the editor's own save does not, so
// the expected bytes differ between the two.
const std::string Structure2053 = "(Libellé)LIBELLE TEXT (60);(Charges)CHARGES DOUBLE;(Produits)PRODUITS DOUBLE";

// Every test works on the one editor returned by EditeurDetail(), so its year, end date and repeat
// index are set again before each test, and a test that needs other values sets them itself.
class Details : public TPlaquetteTest {
protected:
  Details() {
    // Without an open dossier there is no folder to create and no editor state worth preparing.
    if (!Ouvert()) return;
    EnregistrerCommandesPlaquette();
    TEditeurDetail& e = EditeurDetail();
    // The editor is closed before its fields are set, so that nothing loaded by an earlier test
    // remains under the new values.
    e.Fermer();
    // This year gives the "_2024" ending of the dossier's files and the "etats/2024" folder of the
    // templates.
    e.FMillesime = 2024;
    // A zero date sets no upper bound: Recuperation2035 keeps it and still gets its entries.
    // Recuperation2053DepuisLesEcritures sets a real date to test the limit.
    e.FDateFin = 0;
    e.FIndiceEtaCode = 0;
    fs::create_directories(RepDossierCompta());
  }
  ~Details() override {
    // The shell is global too; the recording one installed by a test must not stay in place for
    // the next.
    KELShell::Definir(nullptr);
    EditeurDetail().Fermer();
  }
  // Detail files are delivered and written in the ANSI code page.
  std::string EcrireAnsi(const std::string& Relatif, const std::string& Texte) {
    return Ecrire(Relatif, pagescode::VersANSI(Texte));
  }
  // Expected contents take the same conversion as the files, so an accented letter counts as one
  // byte on both sides of a comparison.
  static std::string Ansi(const std::string& Texte) { return pagescode::VersANSI(Texte); }
  // Takes a full path and writes the bytes unconverted. The parent folder is made first because an
  // ofstream creates none, and binary mode keeps "\r\n" as given.
  static void EcrireFichier(const std::string& Chemin, const std::string& Octets) {
    fs::create_directories(fs::path(Chemin).parent_path());
    std::ofstream(Chemin, std::ios::binary) << Octets;
  }
  // Creates an account that stands for another one through CPT_ASSIMILE; the 2053 recovery must
  // take its entries as if they were booked on that other account.
  static void CompteAssimile(const std::string& Code, const std::string& Assimile) {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ASSIMILE, CPT_ACT) VALUES (" + L(Code) + ", " +
        L("Compte " + Code) + ", " + L(Assimile) + ", \"N\")");
  }
};

// ---- The editor's rules ---------------------------------------------------------------------------------------

TEST_P(Details, StructureTotauxEtListes) {
  // The line reads "message#columns|buttons". In a column, "!" opens each choice, a "!@" part
  // names a source table and field, and "-" before the name keeps the column out of the totals.
  const TStructureDetail s = TStructureDetail::Lire(
      "A remplir depuis le formulaire#(Libellé)LIBELLE TEXT (60);(Nature)NATURE TEXT (3)!ABC:Libellé A!DEF;"
      "(Compte)COMPTE TEXT (13)!@DB_D_COMPTA$COMPTE$CPT_CODE;(Montant)-MONTANT DOUBLE;(Base)BASE DOUBLE;"
      "(Taux)TAUX_ARRQUATRE DOUBLE|(Récupérer)TRecup2053Detail;(Autre)TInconnue");
  // The "#" is what locks the file against direct editing; the text before it is the reason shown
  // to the user.
  EXPECT_TRUE(s.NonModifiable);
  EXPECT_EQ(s.Message, "A remplir depuis le formulaire");
  ASSERT_EQ(s.Colonnes.size(), 6u);
  EXPECT_EQ(s.Colonnes[1].Choix, (V{"ABC:Libellé A", "DEF"}));
  EXPECT_EQ(s.Colonnes[2].Source, "@DB_D_COMPTA$COMPTE$CPT_CODE");
  EXPECT_TRUE(s.Colonnes[3].SansTotal);
  // The "-" is only a mark and is taken off the name, so the column is still found as MONTANT.
  EXPECT_EQ(s.Colonnes[3].Nom, "MONTANT");
  EXPECT_FALSE(s.Colonnes[4].SansTotal);
  // Four decimals follow from the column's name, here TAUX_ARRQUATRE; its type is DOUBLE like that
  // of the other amounts.
  EXPECT_TRUE(s.Colonnes[5].QuatreDecimales);
  ASSERT_EQ(s.Boutons.size(), 2u);
  EXPECT_EQ(s.Boutons[0].Legende, "Récupérer");
  EXPECT_EQ(s.Boutons[0].Classe, "TRecup2053Detail");

  // Typed "abc" is stored "ABC"; a value of no choice is refused, an empty one taken.
  const struct {
    const char *Saisi, *Stocke;
    bool Accepte;
  } cas[] = {{"abc", "ABC", true}, {"DEF", "DEF", true}, {"", "", true}, {"Libellé A", "Libellé A", false}};
  for (const auto& c : cas) {
    std::string v = c.Saisi;
    // The value is corrected in place, hence the copy. Matching is on the code before ":", so the
    // label "Libellé A" is refused and left as typed.
    EXPECT_EQ(TEditeurDetail::ValeurListeValide(s.Colonnes[1], v), c.Accepte) << c.Saisi;
    EXPECT_EQ(v, c.Stocke);
  }

  // Nothing stands before the "#", so the refusal falls back on a general message. AUTRE carries
  // the "-" mark and MONTANT does not.
  EcrireAnsi("etats/2024/TOT.det", "#" + std::string("(L)LIBELLE TEXT (20);(A)MONTANT DOUBLE;(B)-AUTRE DOUBLE\r\n") +
                                   "x;10,5;1\r\ny;2,25;2\r\n");
  TEditeurDetail& e = EditeurDetail();
  e.Charger(Chemin("etats/2024/TOT.det"));
  std::string message;
  EXPECT_FALSE(e.PeutAfficher(false, message));
  EXPECT_EQ(message, "Etat non modifiable directement !");
  // Forcing opens a locked file; field actions open theirs this way, as ActionDetailEtSesTotaux
  // checks.
  EXPECT_TRUE(e.PeutAfficher(true, message));
  e.Afficher();
  ASSERT_EQ(e.ColonnesTotalisees().size(), 1u);
  EXPECT_EQ(e.Total(1), Currency::DepuisDouble(12.75));
  // AUTRE is not totalled, so asking by number gives zero. Asking by name sums any column of the
  // file: 1 + 2 = 3.
  EXPECT_EQ(e.Total(2), Currency());
  EXPECT_EQ(e.TotalChamp("AUTRE"), Currency::DepuisEntier(3));
  // A name that is not one of the file's columns raises an error instead of giving a zero total.
  EXPECT_THROW(e.TotalChamp("MONTANT) FROM TMP_ED; DROP TABLE TMP_ED; --"), EGestion);
  // Rows are numbered by thousands: the two loaded ones hold 1000 and 2000, so the next is 3000.
  EXPECT_EQ(e.NouveauNumero(), 3000);

  // The row to post: amounts rounded to the cent but the four-decimal ones, empty amounts 0.
  e.Charger(Chemin("etats/2024/TOT.det"));
  std::vector<std::string> ligne = {"z", "1,005", ""};
  int32_t refusee = 0;
  EXPECT_TRUE(e.PreparerLigne(ligne, refusee));
  // 1,005 must give 1,01. As a binary double it lies just under 1.005, so plain rounding of the
  // double would give 1,00.
  EXPECT_EQ(ligne, (V{"z", "1,01", "0"}));
}

// A template of the statements folder, repeat index 2, year 2024: saved into the dossier's own file, which the
// lookup finds first afterwards; an empty file that stays empty gives Cancel; emptied, only its structure line.
TEST_P(Details, SauvegardeDansLeDossier) {
  EcrireAnsi("etats/2024/AN#.det", "(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE\r\n");
  TEditeurDetail& e = EditeurDetail();
  // The index is given twice: the lookup takes it as an argument, the save path reads it from the
  // editor's field. The two must agree, or the file saved is not the one found later.
  e.FIndiceEtaCode = 2;
  e.Charger(CheminFichierDetail("AN#.vre", true, 2024, 2));
  e.Afficher();
  // The "#" of the template's name becomes "°" and the index on three digits, followed by the
  // year.
  EXPECT_EQ(e.CheminSauvegarde(), Dossier("AN°002_2024.det"));
  // No row on loading and none now: the result is false, which callers treat as Cancel, and no
  // file is created.
  EXPECT_FALSE(e.Valider());
  EXPECT_FALSE(fs::exists(Dossier("AN°002_2024.det")));

  SqlTemp("INSERT INTO TMP_ED (VRE_NUM, VRE_TYPE, LIBELLE, MONTANT) VALUES (1000, 'B', 'Loyer; été', 1200.5), "
          "(2000, 'B', 'Eau', NULL)");
  EXPECT_TRUE(e.Valider());
  // The ";" inside the label is dropped, since it would be read back as a column separator.
  // Amounts get two decimals, and a NULL amount stays empty rather than becoming 0.
  EXPECT_EQ(Octets(Dossier("AN°002_2024.det")),
            Ansi("(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE\r\nLoyer été;1200,50\r\nEau;\r\n"));
  EXPECT_EQ(Octets(Chemin("etats/2024/AN#.det")), Ansi("(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE\r\n"));
  EXPECT_EQ(CheminFichierDetail("AN#.vre", true, 2024, 2), Dossier("AN°002_2024.det"));

  // Loaded from the dossier: saved in place; emptied, the structure line alone.
  e.Charger(CheminFichierDetail("AN#.vre", true, 2024, 2));
  e.Afficher();
  // The count taken on loading tells an emptied file, which must be saved, from one that was empty
  // from the start.
  EXPECT_EQ(e.NbrEnregDepart(), 2);
  // Moving down swaps the numbers of the two rows and returns the moved row's new one: "Loyer été"
  // goes from 1000 to 2000 and "Eau" takes 1000.
  EXPECT_EQ(e.Deplacer(1000, false), 2000);
  EXPECT_EQ(Lignes("SELECT VRE_NUM, LIBELLE, MONTANT FROM TMP_ED ORDER BY VRE_NUM", "DB_TEMP"),
            (V{"1000|Eau|", "2000|Loyer été|1200,5"}));
  // The last row has nowhere to go and keeps its number.
  EXPECT_EQ(e.Deplacer(2000, false), 2000);
  SqlTemp("DELETE FROM TMP_ED");
  // Unlike the first Valider of this test, zero rows is a change here, because two were loaded.
  EXPECT_TRUE(e.Valider());
  EXPECT_EQ(Octets(Dossier("AN°002_2024.det")), Ansi("(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE\r\n"));
}

// Past ten totalled columns the others are saved, not totalled.
TEST_P(Details, PlusDeDixColonnesTotalisees) {
  std::string structure = "(Libellé)LIBELLE TEXT (20)";
  std::string ligne = "L";
  // Column Ci holds the value i, so a total of 10 can only come from C10, and C11 and C12 can be
  // recognised in the saved row.
  for (int i = 1; i <= 12; ++i) {
    structure += Format(";(C%d)C%d DOUBLE", i, i);
    ligne += ";" + std::to_string(i);
  }
  EcrireAnsi("etats/2024/LARGE.det", structure + "\r\n" + ligne + "\r\n");
  TEditeurDetail& e = EditeurDetail();
  e.Charger(Chemin("etats/2024/LARGE.det"));
  e.Afficher();
  ASSERT_EQ(e.ColonnesTotalisees().size(), 10u);
  EXPECT_EQ(e.ColonnesTotalisees().back()->Nom, "C10");
  EXPECT_EQ(e.Total(10), Currency::DepuisEntier(10));
  EXPECT_TRUE(e.Valider());
  EXPECT_EQ(Octets(Dossier("LARGE_2024.det")),
            Ansi(structure + "\r\nL;1,00;2,00;3,00;4,00;5,00;6,00;7,00;8,00;9,00;10,00;11,00;12,00\r\n"));
}

// ---- Recoveries and validations ---------------------------------------------------------------------------------

TEST_P(Details, Recuperation2053DepuisLesEcritures) {
  // The arguments of Ligne are account, month, day, debit, credit and label. The accounts cover a
  // charge, an account assimilated to it, a product, and two accounts to be left out.
  Compte("671200");
  CompteAssimile("421000", "671200");
  Compte("771200");
  Compte("797000");
  Compte("606000");
  Ligne("671200", 3, 1, "100", "0", "Pénalité; amende");
  Ligne("671200", 4, 1, "0", "100", "Annulation");
  Ligne("421000", 5, 1, "30", "0", "Par l'assimilé");
  Ligne("771200", 6, 1, "0", "50", "Dégrèvement");
  Ligne("797000", 6, 1, "0", "9", "Hors plage");
  Ligne("606000", 6, 1, "7", "0", "Hors racines");
  Ligne("671200", 12, 31, "5", "0", "Après la date de fin");

  // No template anywhere: nothing of the dossier touched.
  try {
    // The template is looked for before the dossier's file is touched, so this failure leaves no
    // half-made file behind.
    TRecup2053Detail().Executer();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Etat \"2053_DET1-1\": Fichier non trouvé !");
  }
  EXPECT_FALSE(fs::exists(Dossier("2053_DET1-1_2024.det")));

  EcrireAnsi("etats/2024/2053_DET1-1.det", Structure2053 + "\r\n");
  // One day before the last entry, so its 5,00 must appear in neither the detail nor the balances.
  EditeurDetail().FDateFin = EncodeDate(2024, 12, 30);
  // Created by class name, the way a button of a structure line refers to its recovery.
  std::unique_ptr<TExecuter> detail = TExecuter::Creer("TRecup2053Detail");
  ASSERT_TRUE(detail);
  detail->Executer();
  // Rows come by account, then date. Charges are debit less credit, so the cancellation shows
  // -100,00; products are credit less debit. Here the ";" of a label becomes a space, which leaves
  // two spaces in "Pénalité  amende".
  EXPECT_EQ(Octets(Dossier("2053_DET1-1_2024.det")),
            Ansi(Structure2053 + "\r\nPar l'assimilé;30,00;0,00;\r\nPénalité  amende;100,00;0,00;\r\n"
                                 "Annulation;-100,00;0,00;\r\nDégrèvement;0,00;50,00;\r\n"));

  TRecup2053Soldes().Executer();
  // One row per account, replacing the detail rows rather than following them. 671200 nets to 100
  // - 100 = 0 and is still listed.
  EXPECT_EQ(Octets(Dossier("2053_DET1-1_2024.det")),
            Ansi(Structure2053 + "\r\n421000 - Compte 421000;30,00;0,00;\r\n671200 - Libellé 671200;0,00;0,00;\r\n"
                                 "771200 - Libellé 771200;0,00;50,00;\r\n"));
}

// A recovery that cannot finish keeps the dossier's file as it was, not the bare template.
TEST_P(Details, RecuperationEchoueeGardeLAncienFichier) {
  EcrireAnsi("etats/2024/2053_DET1-1.det", Structure2053 + "\r\n");
  const std::string ancien = Ansi(Structure2053 + "\r\nSaisi à la main;12,00;0,00;\r\n");
  EcrireFichier(Dossier("2053_DET1-1_2024.det"), ancien);
  // The file cannot be written beside the old one.
  fs::create_directories(Dossier("2053_DET1-1_2024.det.tmp"));
  // A folder already bears the temporary file's name, so that file cannot be opened for writing.
  // The message still names the final file, the one the user knows.
  try {
    TRecup2053Detail().Executer();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Impossible de créer le fichier \"" + Dossier("2053_DET1-1_2024.det") + "\" !");
  }
  EXPECT_EQ(Octets(Dossier("2053_DET1-1_2024.det")), ancien);
  // Removed so that the next failure comes from the books and not from the blocked temporary file.
  fs::remove_all(Dossier("2053_DET1-1_2024.det.tmp"));
  // The books cannot be read (a dossier file store, whose table can be taken away under the program).
  if (GetParam() == TMagasin::MariaDB) return;
  Sql("DROP TABLE LIGNE_ECRITURE");
  // Any exception will do: its type belongs to the data layer and may differ from one store to
  // another. What counts is that the old file survives.
  EXPECT_ANY_THROW(TRecup2053Detail().Executer());
  EXPECT_EQ(Octets(Dossier("2053_DET1-1_2024.det")), ancien);
}

TEST_P(Details, Recuperation2035) {
  // The template comes from the PERS folder, which has no year. Its own row is kept as written,
  // "0" without decimals, and the recovered rows follow it.
  EcrireAnsi("etats/PERS/2035A_DET1-1.det", "(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE\r\nModèle du cabinet;0\r\n");
  Compte("758000");
  Compte("740000");
  Compte("799500");
  Ligne("758000", 2, 1, "0", "80", "Produit divers");
  Ligne("740000", 2, 1, "20", "0", "Subvention reprise");
  Ligne("799500", 2, 1, "0", "1", "Hors plage");
  TRecup2035ADet1().Executer();
  // Rows are sorted by account, not by order of entry. Amounts are credit less debit, so the 20
  // debited on 740000 gives -20,00.
  EXPECT_EQ(Octets(Dossier("2035A_DET1-1_2024.det")),
            Ansi("(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE\r\nModèle du cabinet;0\r\n"
                 "740000 - Subvention reprise;-20,00;\r\n758000 - Produit divers;80,00;\r\n"));
}

TEST_P(Details, RecuperationDesCharchesConstateesDAvance) {
  TRecupAnnexeCCA cca;
  cca.Param = "2024;31/12/2024";
  // The prepaid charges are read from the revision dossier; with it closed, the recovery must stop
  // with its own message.
  DataModuleBDDGuideRev().FermerDossier();
  try {
    cca.Executer();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Récupération impossible. DAZ non installés !");
  }
  DataModuleBDDGuideRev().OuvrirDossier(false);
  // In turn: a year that is not a number, an empty date, an impossible date, and no date part at
  // all.
  for (const char* mauvais : {"x;31/12/2024", "2024;", "2024;32/13/2024", "2024"}) {
    cca.Param = mauvais;
    EXPECT_THROW(cca.Executer(), EGestion) << mauvais;
  }
  cca.Param = "2024;31/12/2024";
  try {
    cca.Executer();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()),
              "Etat \"CA20CHAAVA_DET1-1\": Fichier \"" + Chemin("etats") + "/2024/CA20CHAAVA_DET1-1.det\" non trouvé !");
  }
  const std::string structure = "(Libellé)LIBELLE TEXT (60);(Du)DEBUT TEXT (10);(Au)FIN TEXT (10);(A)A DOUBLE;"
                                "(B)B DOUBLE;(C)C DOUBLE";
  EcrireAnsi("etats/2024/CA20CHAAVA_DET1-1.det", structure + "\r\n");
  const auto ligne = [](int Code, const char* Compte, const char* Montant, bool Np1) {
    // The amount goes into the SQL text unquoted, so it is written with a decimal point; the file
    // shows it with a comma.
    Sql(Format("INSERT INTO CENTRAL_ANNEXE_ORI (CAO_LIB, CAO_MT, CAO_ANNEXE, CAO_DATE_DEB, CAO_DATE_FIN, CPT_CODE, "
               "CODE_ORI, CAO_NP1) VALUES (%s, %s, 0, DATESERIAL(2025, 1, 1), DATESERIAL(2025, 3, 31), %s, %d, %s)",
               L(std::string("Avance ") + Compte), Montant, L(Compte), Code, Np1 ? "TRUE" : "FALSE"),
        "DB_D_REVISION");
  };
  ligne(3, "48660", "300", false);
  ligne(1, "4861", "100.5", false);
  ligne(2, "4870", "9", false);   // not a prepaid charge
  ligne(4, "48680", "7", true);   // the following year's
  cca.Executer();
  // Each amount fills one of the three columns and the others get "0": 4861 goes to A, 48660 to B.
  // The row of 48660 was inserted first but comes second. These rows have no closing ";".
  EXPECT_EQ(Octets(Dossier("CA20CHAAVA_DET1-1_2024.det")),
            Ansi(structure + "\r\nAvance 4861;01/01/2025;31/03/2025;100,50;0;0\r\n"
                             "Avance 48660;01/01/2025;31/03/2025;0;300,00;0\r\n"));
}

TEST_P(Details, ValidationDesDetails2079) {
  TValid2079CICE1 aucun;
  // With no file in the dossier the total is simply zero, not an error.
  aucun.Executer();
  EXPECT_EQ(aucun.FTotMt, Currency());
  EcrireFichier(Dossier("2079CICE1_DET1-1_2024.det"),
                "(1)A TEXT (5);(2)B TEXT (5);(3)C TEXT (5);(4)D TEXT (5);(5)E TEXT (5);(6)F TEXT (5);(Base)G DOUBLE;"
                "(Exclu)H DOUBLE;(Taux)I DOUBLE\r\n"
                "a;b;c;d;e;f;1000;200;25\r\n"
                "a;b;c;d;e;f;500;0;0\r\n"
                "a;b;c;d;e;f;abc;0;10\r\n"
                "a;b;c;d;e;f;100,5;0,5;7,5\r\n"
                "court;1000\r\n");
  std::unique_ptr<TExecuter> v = TExecuter::Creer("TValid2079CICE1");
  ASSERT_TRUE(v);
  v->Executer();
  // Each row adds (base - excluded) x rate / 100: (1000 - 200) x 25 % = 200, then 500 x 0 % = 0,
  // then (100,5 - 0,5) x 7,5 % = 7,5. The row with "abc" and the one with too few columns add
  // nothing.
  EXPECT_EQ(static_cast<TCalculDetailPointDet&>(*v).FTotMt, Currency::DepuisDouble(207.5));
}

// ---- Field actions ------------------------------------------------------------------------------------------------

// The form being edited: what it received.
class TFormulaireEnregistre : public IFormulaireChamps {
public:
  void EnChaineRubrique(const std::string& Zone, const std::string& Texte) override { Appels.push_back(Zone + "=" + Texte); }
  void EnDecimalRubrique(const std::string& Zone, double Valeur) override {
    Appels.push_back(Zone + "=" + FloatToStr(Valeur));
  }
  // Recorded in the same list as the values, so a test can check when the form recalculates and
  // not only that it does.
  void LancerCalculs() override { Appels.push_back("calculs"); }
  V Appels;
};

// The editor's window: on show, the rows the user types, then OK (or Cancel).
class TFenetreSimulee : public IFenetreEditeurDetail {
public:
  bool AfficherFeuille(bool Forcer) override {
    TEditeurDetail& e = EditeurDetail();
    Forcee = Forcer;
    Fichier = e.FFichierDet();
    // The rows must be typed after this call, which fills TMP_ED from the file, and the totals
    // worked out after the typing, since the rows go in by SQL without the editor knowing.
    e.Afficher();
    if (Saisie) Saisie();
    e.CalculerTotaux();
    // On Cancel, Valider is not called and nothing is written. A false from Valider, for a file
    // left empty, reaches the caller as a Cancel too.
    return Ok && e.Valider();
  }
  std::function<void()> Saisie;
  bool Ok = true;
  bool Forcee = false;
  std::string Fichier;
};

// Keeps the paths it is asked to open, so no viewer starts during the tests.
class TShellEnregistre : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Documents.push_back(Document); }
  V Documents;
};

class TCommandeEnregistree : public TExecuter {
public:
  void Executer() override { Appels().push_back(Param + (ParamObject != nullptr ? "+formulaire" : "")); }
  // The list is static because the action creates the command object itself and the test never
  // holds it. It outlives a test, so it is cleared before use.
  static V& Appels() {
    static V appels;
    return appels;
  }
};

TEST_P(Details, ActionDetailEtSesTotaux) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_VRE, ETA_MIL, ETA_DETAIL) VALUES ('2033B#', '2033B#.vre', TRUE, TRUE)");
  // The state was inserted directly by SQL; the booklet's tables are refreshed before the action
  // looks it up.
  RafraichirPlaquette();
  EcrireAnsi("etats/2024/2033B#.det", "(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE;(Base)BASE DOUBLE\r\n");
  TFormulaireEnregistre formulaire;
  TFenetreSimulee fenetre;
  fenetre.Saisie = [] {
    SqlTemp("INSERT INTO TMP_ED (VRE_NUM, VRE_TYPE, LIBELLE, MONTANT, BASE) VALUES (1000, 'B', 'A', 100, 1), "
        "(2000, 'B', 'B', 23.5, 2)");
  };
  // "2033B°002" is found as the state "2033B#" with repeat index 2. After the first ";",
  // assignments are parted by "|": a total by number, a total by column name, and a quoted text.
  ExecuterActionChamp(formulaire, fenetre, "@DETAIL(2033B°002);ZA=TOTAL[1]|ZB=TOTAL[BASE]|ZC=\"X\"", 2024,
                      EncodeDate(2024, 12, 31));
  EXPECT_TRUE(fenetre.Forcee);
  EXPECT_EQ(fenetre.Fichier, Chemin("etats") + "/2024/2033B#.det");
  // 100 + 23,5 = 123,5 and 1 + 2 = 3. The form recalculates after each amount, but not after a
  // text.
  EXPECT_EQ(formulaire.Appels, (V{"ZA=123,5", "calculs", "ZB=3", "calculs", "ZC=X"}));
  EXPECT_EQ(Octets(Dossier("2033B°002_2024.det")),
            Ansi("(Libellé)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE;(Base)BASE DOUBLE\r\nA;100,00;1,00\r\nB;23,50;2,00\r\n"));
  // The action leaves its end date in the editor, where the recoveries started from the window
  // read it.
  EXPECT_EQ(EditeurDetail().FDateFin, EncodeDate(2024, 12, 31));

  // The second time the dossier's own file opens; cancelled, nothing reaches the form.
  formulaire.Appels.clear();
  fenetre.Saisie = nullptr;
  fenetre.Ok = false;
  // A zero year does not replace the editor's: 2024 still holds, so the dossier's file is found.
  ExecuterActionChamp(formulaire, fenetre, "@DETAIL(2033B°002);ZA=TOTAL[1]", 0, 0);
  EXPECT_EQ(fenetre.Fichier, Dossier("2033B°002_2024.det"));
  EXPECT_EQ(formulaire.Appels, V{});
  EXPECT_EQ(EditeurDetail().FMillesime, 2024);

  try {
    ExecuterActionChamp(formulaire, fenetre, "@DETAIL(INCONNU)", 0, 0);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Etat ayant le code \"INCONNU\" non trouvé !");
  }
  // The window has to be accepted again, because after a Cancel the assignments are not evaluated
  // and the wrong column name would go unnoticed.
  fenetre.Ok = true;
  EXPECT_THROW(ExecuterActionChamp(formulaire, fenetre, "@DETAIL(2033B°002);ZA=TOTAL[BASE) FROM X;--]", 0, 0),
               EGestion);
}

TEST_P(Details, ActionsCalculExecuterAfficherLancer) {
  // The detail file's name comes from ETA_VRE, not from the code: state 2079 opens
  // 2079CICE1_DET1-1.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_VRE, ETA_MIL) VALUES ('2079', '2079CICE1_DET1-1.vre', TRUE)");
  RafraichirPlaquette();
  EcrireFichier(Dossier("2079CICE1_DET1-1_2024.det"),
                "(1)A TEXT (5);(2)B TEXT (5);(3)C TEXT (5);(4)D TEXT (5);(5)E TEXT (5);(6)F TEXT (5);(Base)G DOUBLE;"
                "(Exclu)H DOUBLE;(Taux)I DOUBLE\r\na;b;c;d;e;f;1000;200;25\r\n");
  TFormulaireEnregistre formulaire;
  TFenetreSimulee fenetre;
  ExecuterActionChamp(formulaire, fenetre, "@DETAIL(2079);ZT=CALCUL[TValid2079CICE1]|ZU=CALCUL[TInconnue]", 2024, 0);
  // (1000 - 200) x 25 % = 200. An unknown calculation class is passed over: ZU receives nothing,
  // not even a zero, and no error is raised.
  EXPECT_EQ(formulaire.Appels, (V{"ZT=200", "calculs"}));

  // The register of commands lasts for the whole program while this test runs once per store, so
  // the class is registered the first time only.
  if (!TExecuter::EstEnregistree("TCommandeEnregistreePlaquette"))
    TExecuter::Enregistrer<TCommandeEnregistree>("TCommandeEnregistreePlaquette");
  TCommandeEnregistree::Appels().clear();
  ExecuterActionChamp(formulaire, fenetre, "@EXECUTER(TCommandeEnregistreePlaquette[ 2024;31/12/2024 ])", 0, 0);
  ExecuterActionChamp(formulaire, fenetre, "@EXECUTER( TCommandeEnregistreePlaquette )", 0, 0);
  ExecuterActionChamp(formulaire, fenetre, "@EXECUTER(TNonEnregistree[x])", 0, 0);
  // The parameter is the text between brackets, trimmed, and is empty without brackets. Both calls
  // receive the form; the unregistered class is ignored.
  EXPECT_EQ(TCommandeEnregistree::Appels(), (V{"2024;31/12/2024+formulaire", "+formulaire"}));

  Messages.clear();
  ExecuterActionChamp(formulaire, fenetre, "@AFFICHER(Voir la notice)", 0, 0);
  ExecuterActionChamp(formulaire, fenetre, "@AUTRE(rien)", 0, 0);
  // An action word that is not known shows nothing and raises nothing.
  EXPECT_EQ(Messages, V{"Voir la notice"});

  auto shell = std::make_shared<TShellEnregistre>();
  KELShell::Definir(shell);
  EcrireAnsi("etats/2024/Notice Formulaire.pdf", "%PDF");
  ExecuterActionChamp(formulaire, fenetre, "@LANCER($REPETATS\\$MILLESIME\\notice formulaire.pdf)", 0, 0);
  // The two variables are replaced, the backslashes become slashes, and the file is found although
  // its name differs in case. The year passed is 0, so the editor's 2024 is used.
  EXPECT_EQ(shell->Documents, V{Chemin("etats") + "/2024/Notice Formulaire.pdf"});
}

TEST(ChampsRepetables, NumerotesEtEditeurRemplace) {
  TImpressionVRE document;
  auto* rubrique = new TCRubrique();
  rubrique->SetCode("CA#");
  auto* calcul = new TCCalcul();
  calcul->SetCode("TOT#");
  // Only a "#" that ends a code is a repeat mark; the one alone in "[#]" must come through
  // unchanged.
  calcul->SetRegle("R[CA#] + [#]");
  auto* bouton = new TCBouton();
  bouton->Instructions = "@DETAIL(AN#);Z#=TOTAL[1]";
  auto* label = new TCXLabel();
  label->Caption = "Etabli par #EDITEUR (#EDITEUR)";
  for (TCComposant* c : std::initializer_list<TCComposant*>{rubrique, calcul, bouton, label}) document.Composants().Ajoute(c);
  // Numbering runs first and must leave captions alone: otherwise the "#" of "#EDITEUR" would be
  // gone before the next call looks for it.
  IndicerChampsRepetables(document, 3);
  RemplacerEditeur(document, "Cabinet Un");
  EXPECT_EQ(rubrique->Code(), "CA°003");
  EXPECT_EQ(calcul->Code(), "TOT°003");
  EXPECT_EQ(calcul->Regle(), "R[CA°003] + [#]");
  EXPECT_EQ(bouton->Instructions, "@DETAIL(AN°003);Z°003=TOTAL[1]");
  EXPECT_EQ(label->Caption, "Etabli par Cabinet Un (Cabinet Un)");
}

// Runs each TEST_P above once per store; GetParam() gives the current one.
KEL_INSTANCIER_MAGASINS(Details);

}  // namespace
}  // namespace kel
