// The notes lists on a real SQLite dossier: the selection check, the periods (a revision date inside N, the end of
// N, the end of N+1 compared with N, N-9 without comparison), TMP_NOTE_BALANCE and its flags, marks and cycle-note
// rows, the main query for each account choice and status, the unknown code that stops the preparation, the
// registered by-cycle edition's parameter, and the print read back by pdftotext (totals, inventory, ledger lines,
// the management break, the recipient marker, cycle notes with one page per cycle and no stale section).
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/qt/U_QuickRepQt.h"
#include "revision/dashboard/EditionListeNotes.h"
#include "revision/dashboard/ListeNotes.h"
#include "revision/dashboard/qt/F_ListeNotes.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class ListeNotes : public TDossierOuvertTest {
protected:
  ListeNotes() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    for (const char* t : {"BALANCE", "COMPTE", "NOTES_COMPTE", "NOTES_CAL_COMPTE", "NOTES_CYCLE", "ECRITURE", "LIGNE_ECRITURE"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("DELETE FROM CATEGORIE_NOTE", "DB_C_COMPTA");
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    Sql("INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES (\"REV\", \"Révision\")", "DB_C_COMPTA");
    for (const char* c : {"\"B\", \"Banque\"", "\"F\", \"Fournisseurs\"", "\"G\", \"Gestion\""})
      Sql(std::string("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES (") + c + ")", "DB_C_COMPTA");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Opérations\", 4)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"INV\", \"Inventaire\", 5)");
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 6, 30)}));
  }
  ~ListeNotes() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Compte(const std::string& Code, const std::string& Cycle, bool ImpGL = false) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_NOTE_IMPGL, CPT_NOTE_LET) VALUES (\"%s\", "
               "\"Compte %s\", \"G\", FALSE, \"O\", %s, FALSE)", Code, Code, ImpGL ? "TRUE" : "FALSE"));
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_REV, COL_CODE_SUP, BAL_REV_NP1) VALUES (\"%s\", \"G\", \"%s\", "
               "\"O\", \"SUP\", \"N\")", Code, Cycle));
  }
  int Ligne(const std::string& Compte, TDateTime D, double Debit, double Credit, const char* Journal = "OD", const char* Lib = "Ligne") {
    int a, m, j;
    DecodeDate(D, a, m, j);
    ++Numero;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT) VALUES (%d, \"%s\", %d, %d, \"E\", FALSE)",
               Numero, Journal, a, m));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LIB, LE_PIECE) "
               "VALUES (%d, %d, 1, \"%s\", %d, %s, %s, \"%s\", \"P%d\")",
               Numero, Numero, Compte, j, KELValSQL::Double(Debit), KELValSQL::Double(Credit), Lib, Numero));
    return Numero;
  }
  static void Calcul(int Code, const std::string& Compte, const std::string& Texte, const std::string& Formule, bool Sus = false,
                     int Exe = 0) {
    Sql(Format("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_TXT, NCC_FORMULE, NCC_SUS, NCC_PER, NCC_REG, NCC_EXE, NCC_JS, "
               "NCC_DATE, NCC_COL) VALUES (%d, \"%s\", \"%s\", \"%s\", %s, FALSE, FALSE, %d, FALSE, DATESERIAL(2024, 3, 1), \"\")",
               Code, Compte, Texte, Formule, Sus ? "TRUE" : "FALSE", Exe));
  }
  static void Note(int Code, const std::string& Compte, const std::string& Texte, bool Sus, bool Per, const std::string& Cat = "",
                   int Typ = 0, const std::string& Col = "", const char* Modif = "NULL") {
    Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_SUS, NC_PER, NC_REG, NC_EXE, NC_CAT, NC_TYP, NC_COL, NC_DATE, "
               "NC_DATE_MODIF) VALUES (%d, \"%s\", \"%s\", %s, %s, FALSE, 0, \"%s\", %d, \"%s\", DATESERIAL(2024, 3, 1), %s)",
               Code, Compte, Texte, Sus ? "TRUE" : "FALSE", Per ? "TRUE" : "FALSE", Cat, Typ, Col, Modif));
  }
  // 512000 (B) a point in suspense and the bank's cycle note; 401000 (F) nothing; 606000 (G) two computed notes,
  // a permanent note by "JD" modified later; 706000 (G) an inventory entry; entries of March 2024.
  void Jeu() {
    Sql("DELETE FROM RACINE_CYCLE", "DB_C_COMPTA");
    for (const char* r : {"\"B\", \"512\"", "\"F\", \"401\"", "\"G\", \"6\"", "\"G\", \"7\""})
      Sql(std::string("INSERT INTO RACINE_CYCLE (CYC_CODE, RC_RACINE) VALUES (") + r + ")", "DB_C_COMPTA");
    Compta().RafraichirRacinesCycles();
    Compte("401000", "F");
    Compte("512000", "B", true);
    Compte("606000", "G");
    Compte("706000", "G");
    Ligne("512000", EncodeDate(2024, 3, 15), 1000, 0, "OD", "Virement");
    Ligne("401000", EncodeDate(2024, 3, 15), 0, 1000);
    Ligne("606000", EncodeDate(2024, 3, 20), 300, 0);
    Ligne("706000", EncodeDate(2024, 3, 20), 0, 800);
    Ligne("706000", EncodeDate(2024, 6, 30), 0, 200, "INV", "Produits à recevoir");
    Note(1, "512000", "Rapprochement à revoir", true, false, "REV");
    Calcul(2, "606000", "Loyers", "100");
    Calcul(3, "606000", "Charges", "50,004");
    Note(4, "606000", "Bail", false, true, "", 0, "JD", "DATESERIAL(2024, 5, 2)");
    Note(5, "706000", "Client à relancer", false, false, "", 2);
    Note(6, "706000", "Produits", false, false);
    Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES (\"B\", \"Banques rapprochées\")");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableBALANCE()});
  }
  static std::vector<std::string> Codes(const std::string& Requete) {
    std::vector<std::string> c;
    for (const std::string& l : Lignes(Requete, "DB_TEMP")) c.push_back(l.substr(0, l.find('|')));
    return c;
  }
  static std::vector<std::string> ComptesRequete(const TSelectionListeNotes& S) {
    std::vector<std::string> c;
    for (const std::string& l : Lignes(RequeteListeNotes(S), "DB_TEMP")) {
      // CPT_NOTE_IMPGL|CYC_CODE|CPT_CATEG|CPT_CODE|...
      std::vector<std::string> champs;
      for (size_t d = 0, f; d <= l.size(); d = f + 1) {
        f = std::min(l.find('|', d), l.size());
        champs.push_back(l.substr(d, f - d));
      }
      c.push_back(champs[3]);
    }
    return c;
  }
  int Numero = 1000;
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(ListeNotes, ControleEtPeriodes) {
  TSelectionListeNotes s = SelectionListeNotesParDefaut();
  int controle = -1;
  struct Cas {
    const char* Nom;
    std::function<void(TSelectionListeNotes&)> Modifier;
    std::string Refus;
    int Controle;
  };
  const std::vector<Cas> cas = {
      {"cycles", [](TSelectionListeNotes& x) { x.CycleDebut = "Z", x.CycleFin = "1"; }, "Le cycle de début est supérieur au cycle de fin !", 0},
      {"clients", [](TSelectionListeNotes& x) { x.Genres[0].Debut = "D"; }, "Le compte client début est supérieur au compte client fin !", 1},
      {"clients en liste", [](TSelectionListeNotes& x) { x.Genres[0].Debut = "D", x.Genres[0].Liste = true; }, "", -1},
      {"generaux", [](TSelectionListeNotes& x) { x.Genres[2].Debut = "9"; x.Genres[2].Fin = "1"; },
       "Le compte général début est supérieur au compte général fin !", 3},
      {"date hors exercices", [](TSelectionListeNotes& x) { x.Date = EncodeDate(1990, 1, 1); }, "La période saisie est incorrecte !", 4},
  };
  for (const Cas& c : cas) {
    TSelectionListeNotes x = s;
    c.Modifier(x);
    EXPECT_EQ(ControlerSelectionListeNotes(x, controle), c.Refus) << c.Nom;
    EXPECT_EQ(controle, c.Controle) << c.Nom;
  }

  auto periodes = [](TSelectionListeNotes x) {
    int c;
    ControlerSelectionListeNotes(x, c);
    TDateTime d0, f0, d1, f1;
    PeriodesListeNotes(x, d0, f0, d1, f1);
    return KELFormater::Date(d0) + "-" + KELFormater::Date(f0) + " / " + KELFormater::Date(d1) + "-" + KELFormater::Date(f1);
  };
  EXPECT_EQ(periodes(s), "01/01/2024-30/06/2024 / 01/01/2023-30/06/2023");
  s.Date = FinExercice();
  // The dossier knows no N-1: the year before N.
  EXPECT_EQ(periodes(s), "01/01/2024-31/12/2024 / 01/01/2023-31/12/2023");
  s.Date = FinExerciceNPlus(1);
  EXPECT_EQ(periodes(s), KELFormater::Date(DebutExerciceNPlus(1)) + "-" + KELFormater::Date(FinExerciceNPlus(1)) + " / 01/01/2024-31/12/2024");
  s.Date = FinExerciceNMoins(9);
  TSelectionListeNotes n9 = s;
  n9.PeriodeExercice = 9;
  TDateTime d0, f0, d1, f1;
  PeriodesListeNotes(n9, d0, f0, d1, f1);
  EXPECT_EQ(d1, 0);
  EXPECT_NE(RequeteListeNotes(n9).find("NULL AS SOLDE_PER1"), std::string::npos);
}

TEST_F(ListeNotes, TableDesNotesEtRequete) {
  Jeu();
  TSelectionListeNotes s = SelectionListeNotesParDefaut();
  int c;
  ASSERT_EQ(ControlerSelectionListeNotes(s, c), "");
  CreerTMPBalanceNote(s);
  CompleterTMPBalanceNote(s);
  EXPECT_EQ(Lignes("SELECT CPT_CATEG, CPT_CODE, CYC_CODE, SOLDE_PER0, CPT_NOTA, CPT_CALCUL, CPT_NOTE_IMPGL, CPT_PT_SUSPENS, CPT_PT_PERM, "
                   "CPT_NOTE_CLIENT_FINAL, BAL_REV, COL_CODE_SUP, NOTE_CYCLE FROM TMP_NOTE_BALANCE ORDER BY CPT_CATEG, CPT_CODE",
                   "DB_TEMP"),
            (std::vector<std::string>{"A|999990B|B||False|False|False|False|False|False|||Banques rapprochées",
                                      "G|401000|F|-1000|False|False|False|False|False|False|O|SUP|",
                                      "G|512000|B|1000|True|False|True|True|False|False|O|SUP|",
                                      "G|606000|G|300|True|True|False|False|True|False|O|SUP|",
                                      "G|706000|G|-1000|True|False|False|False|False|True|O|SUP|"}));
  // By cycle: the cycle-note row first in its cycle.
  EXPECT_EQ(ComptesRequete(s), (std::vector<std::string>{"999990B", "512000", "606000", "706000"}));
  s.TypeCompte = tcoSansNotes;
  EXPECT_EQ(ComptesRequete(s), (std::vector<std::string>{"999990B", "401000"}));
  s.TypeCompte = tcoTous;
  EXPECT_EQ(ComptesRequete(s).size(), 5u);
  s.TypeCompte = tcoAvecNotes;
  s.Statuts = "PERM;";
  EXPECT_EQ(ComptesRequete(s), std::vector<std::string>{"606000"});
  s.Statuts.clear();
  s.UniquementSuspens = true;
  EXPECT_EQ(ComptesRequete(s), std::vector<std::string>{"512000"});
  s.UniquementSuspens = false;
  s.CycleDebut = "C", s.CycleFin = "G";
  EXPECT_EQ(ComptesRequete(s), (std::vector<std::string>{"606000", "706000"}));
  // The accounts the print may keep: with notes, and those with inventory lines.
  s.CycleDebut = "1", s.CycleFin = "Z";
  const std::set<std::string> comptes = ComptesListeNotes(s);
  EXPECT_EQ(std::vector<std::string>(comptes.begin(), comptes.end()), (std::vector<std::string>{"512000", "606000", "706000"}));

  // By account (no cycle-note rows): general accounts from 6 only; the cycle clause matches nothing.
  s.ParCycle = false, s.ParCompte = true;
  CreerTMPBalanceNote(s);
  CompleterTMPBalanceNote(s);
  s.Genres[0].Coche = s.Genres[1].Coche = false;
  s.Genres[2].Debut = "6";
  EXPECT_EQ(ComptesRequete(s), (std::vector<std::string>{"606000", "706000"}));
  // A customer list with nothing picked matches no account.
  s.Genres[2].Coche = false;
  s.Genres[0].Coche = true, s.Genres[0].Liste = true;
  EXPECT_EQ(ComptesRequete(s), std::vector<std::string>{});
  // A category chosen: only its notes count.
  s = SelectionListeNotesParDefaut();
  ControlerSelectionListeNotes(s, c);
  s.Categories = "REV;";
  CreerTMPBalanceNote(s);
  CompleterTMPBalanceNote(s);
  EXPECT_EQ(Codes("SELECT CPT_CODE FROM TMP_NOTE_BALANCE WHERE CPT_NOTA = TRUE OR CPT_CALCUL = TRUE ORDER BY CPT_CODE"),
            std::vector<std::string>{"512000"});

  // A code of the balance that is no account stops the preparation.
  CreerTMPBalanceNote(s);
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO TMP_NOTE_BALANCE (CPT_CATEG, CPT_CODE) VALUES (\"G\", \"999999\")");
  try {
    CompleterTMPBalanceNote(s);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Aucun compte \"999999\" ne correspond à ce code !");
  }
}

TEST_F(ListeNotes, FenetreModesEtRefus) {
  TFormChoixListeNote& f = FormChoixListeNote();
  struct TFermer {
    ~TFermer() { FormChoixListeNote().close(); }
  } fermer;
  f.show();
  f.RadioComptes->click();
  EXPECT_TRUE(f.Genres[0].Groupe->isVisible());
  EXPECT_FALSE(f.GroupBoxCycles->isVisible());
  f.Genres[0].Coche->click();
  EXPECT_FALSE(f.Genres[0].Debut->isEnabled());
  f.Genres[1].Liste->click();
  EXPECT_TRUE(f.Genres[1].Memo->isVisible());
  f.Genres[2].Debut->setText("6");
  // "Cycles" then "Comptes": every kind ticked again, in "Borne", on its default range, cycles 1 to Z.
  f.RadioCycles->click();
  EXPECT_TRUE(f.GroupBoxCycles->isVisible());
  f.RadioComptes->click();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(f.Genres[i].Coche->isChecked()) << i;
    EXPECT_TRUE(f.Genres[i].Borne->isChecked()) << i;
  }
  EXPECT_EQ(f.Genres[0].Fin->text().toStdString(), "Czzzzzzzzzzzz");
  EXPECT_EQ(f.Genres[2].Debut->text().toStdString(), "1");
  EXPECT_EQ(f.EditCycleFin->text().toStdString(), "Z");
  // "Sans notes" empties and disables the category and status fields.
  f.EditCategorie->setText("REV;");
  f.ComboBoxComptes->setCurrentIndex(tcoSansNotes);
  EXPECT_TRUE(f.EditCategorie->text().isEmpty());
  EXPECT_FALSE(f.BitBtnStatut->isEnabled());
  // A refused selection: its warning, nothing prepared.
  f.Genres[1].Debut->setText("G");
  Reponses->Messages.clear();
  EXPECT_FALSE(f.Apercu());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le compte fournisseur début est supérieur au compte fournisseur fin !"});
}

TEST_F(ListeNotes, ChoixDesBornesEtNomDuDocument) {
  Jeu();
  for (const char* c : {"F0001", "F0002"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_NOTE_IMPGL, CPT_NOTE_LET) VALUES (\"%s\", "
               "\"Fournisseur %s\", \"F\", FALSE, \"O\", FALSE, FALSE)", c, c));
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  TFormChoixListeNote& f = FormChoixListeNote();
  struct TFermer {
    ~TFermer() { FormChoixListeNote().close(); }
  } fermer;
  f.show();
  // The client's notes only for a dossier kept in the web product.
  EXPECT_FALSE(f.CheckNotesClient->isVisible());
  DataModuleBDDCompta().SetParIVolta(true);
  f.Initialiser();
  DataModuleBDDCompta().SetParIVolta(false);
  EXPECT_TRUE(f.CheckNotesClient->isVisible());
  // Each "...": the chooser over its kind's accounts (or the cycles), the second row taken.
  const auto choisir = [](QPushButton* Bouton) {
    int lignes = 0;
    test::QuandModalDe<TFormChoixEnreg>([&lignes](TFormChoixEnreg& c) {
      lignes = c.DataSetGrille()->RecordCount();
      c.DataSetGrille()->First();
      c.DataSetGrille()->Next();
      c.BitBtnOK->click();
    });
    Bouton->click();
    return lignes;
  };
  f.RadioComptes->click();
  EXPECT_EQ(choisir(f.Genres[1].BoutonDebut), 2);
  EXPECT_EQ(f.Genres[1].Debut->text().toStdString(), "F0002");
  EXPECT_EQ(choisir(f.Genres[2].BoutonFin), 4);
  EXPECT_EQ(f.Genres[2].Fin->text().toStdString(), "512000");
  f.RadioCycles->click();
  EXPECT_EQ(choisir(f.BitBtnCycleDebut), 3);
  EXPECT_EQ(f.EditCycleDebut->text().toStdString(), "F");
  // The date's label goes with its field.
  f.ComboBoxExercice->setCurrentIndex(2);
  EXPECT_FALSE(f.LabelDate->isVisible());
  f.ComboBoxExercice->setCurrentIndex(0);
  EXPECT_TRUE(f.LabelDate->isVisible());
  // The document's name is made from the selection's bounds, dates and title.
  test::QuandModal([](QWidget* w) { static_cast<QDialog*>(w)->done(0); });
  ASSERT_TRUE(f.Apercu());
  const std::vector<std::string> masque = FormListeNotes().MasqueDocument().ListeCodeValeur();
  for (const std::string& v : {std::string("[CYCL_DEB]=F"), std::string("[DATE_REV]=30/06/2024"),
                               "[DATE_DEB]=" + KELFormater::Date(DebutExercice()), std::string("[DATE_FIN]=30/06/2024"),
                               std::string("[TITRE]=Edition des notes de révision par cycle")})
    EXPECT_NE(std::find(masque.begin(), masque.end(), v), masque.end()) << v;
}

TEST_F(ListeNotes, EditionParCycleEtParCompte) {
  Jeu();
  Parametre("PAR_NOTES_SYNTHESE_AUTO", Variant(std::string("O")));
  for (const char* d : {"D1", "D2"})
    Sql(Format("INSERT INTO ALIMENTATION_DESTINATAIRE_NOTE (DN_CODE, CN_CODE, ADN_SUS) VALUES (\"%s\", \"REV\", TRUE)", d), "DB_C_COMPTA");
  Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES (\"G\", \"Gestion revue\")");
  TFormChoixListeNote& f = FormChoixListeNote();
  // The program's chooser is closed again whatever the case's outcome.
  struct TFermer {
    ~TFermer() { FormChoixListeNote().close(); }
  } fermer;
  f.show();
  EXPECT_TRUE(f.RadioCycles->isChecked());
  EXPECT_EQ(f.ComboBoxComptes->currentIndex(), tcoAvecNotes);
  EXPECT_EQ(f.ComboBoxExercice->currentIndex(), 0);  // a revision date inside N
  EXPECT_EQ(f.EditDate->text().toStdString(), "30/06/2024");
  f.CheckSeparation->setChecked(true);
  TSelectionListeNotes s = f.Selection();
  ASSERT_TRUE(f.ControlerSelection(s));
  f.PreparerDonnees(s);
  TFormListeNotes& e = FormListeNotes();
  e.Filtre = false;
  ASSERT_TRUE(e.Charger());
  // A theme whose icons are all there, as the program's; the theme's own set is given back after (the windows kept
  // from earlier cases still draw from it).
  struct TTheme {
    TSVGIconImageCollection Avant = DataModuleTheme().SVGIconImageCollection();
    TTheme() {
      auto& icones = DataModuleTheme().SVGIconImageCollection();
      icones.Vider();
      for (int i = 0; i < 410; ++i)
        icones.Ajouter("Icone\\" + std::to_string(i), "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                                        "<rect width='10' height='10' fill='#ff0000'/></svg>");
    }
    ~TTheme() { DataModuleTheme().SVGIconImageCollection() = Avant; }
  } theme;
  const std::string pdf = Chemin("notes.pdf");
  ExporterQuickRepPDF(e.QuickRep(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 2u) << (pages.empty() ? "" : pages[0]);
  // Each of the five notes printed with its state icon.
  int images = 0;
  if (FILE* l = popen(("pdfimages -list " + pdf + " 2>/dev/null | tail -n +3 | wc -l").c_str(), "r")) {
    if (fscanf(l, "%d", &images) != 1) images = 0;
    pclose(l);
  }
  EXPECT_GE(images, 5);
  // Cycle B with its note, then the management break before 606000 on a page of its own (cycle G).
  EXPECT_NE(pages[0].find("Edition des notes de révision par cycle\nDu 01/01/2024 au 30/06/2024\n"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Note du cycle Banques rapprochées\n512000 Compte 512000 1 000,00 0,00 0,00 R/S\n"), std::string::npos) << pages[0];
  // No collaborator: the recipient marker on a line of its own.
  EXPECT_NE(pages[0].find("Point en suspens (N)\nRapprochement à revoir Révision Point en suspens\nS (2)\n"), std::string::npos)
      << pages[0];
  EXPECT_NE(pages[0].find("Grand Livre\nGRAND LIVRE 15/03/2024 P1001 OD Virement 1 000,00\n"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("606000"), std::string::npos);
  const std::string& p = pages[1];
  EXPECT_NE(p.find("Note de calcul (N)\nLoyers 100,00 - -\nCharges 50,00 - -\nTOTAL 150,00\n"), std::string::npos) << p;
  EXPECT_NE(p.find("Note permanente (N)\nBail - Permanente\nJD Le 02/05/2024\n"), std::string::npos) << p;
  // 706000: the balance less the inventory entry, then the balance after inventory; no note section.
  EXPECT_NE(p.find("706000 Compte 706000 -800,00 R/S\nProduits à recevoir P1005 -200,00\nSolde après inventaire -1 000,00 0,00 0,00\nNote (N)\nProduits - -\n"),
            std::string::npos)
      << p;
  EXPECT_EQ(p.find("Banques rapprochées"), std::string::npos);
  // Cycle G: its note, on one new page only; its cycle-note row shows none of 512000's sections again.
  EXPECT_NE(p.find("Note du cycle Gestion revue\n606000"), std::string::npos) << p;
  EXPECT_EQ(p.find("Grand Livre"), std::string::npos) << p;
  EXPECT_EQ(p.find("Point en suspens"), std::string::npos) << p;

  // By account, the separation asked: one break, before 606000 (the first general account of class 6 or 7).
  f.RadioComptes->click();
  s = f.Selection();
  ASSERT_TRUE(f.ControlerSelection(s));
  f.PreparerDonnees(s);
  ASSERT_TRUE(e.Charger());
  ExporterQuickRepPDF(e.QuickRep(), pdf);
  const std::vector<std::string> parCompte = test::PagesMotsPDF(pdf);
  ASSERT_EQ(parCompte.size(), 2u);
  EXPECT_NE(parCompte[0].find("Edition des notes de révision par compte\n"), std::string::npos) << parCompte[0];
  EXPECT_NE(parCompte[0].find("512000"), std::string::npos);
  EXPECT_EQ(parCompte[0].find("Note du cycle"), std::string::npos);
  EXPECT_NE(parCompte[1].find("606000"), std::string::npos);
  EXPECT_NE(parCompte[1].find("706000"), std::string::npos);

  // The registered by-cycle edition "B|G|FALSE|TRUE": cycles B to G, cycle notes, accounts with notes only.
  auto iqr = CreerClasseIntegrationQR("TIQRListeNoteCycle");
  ASSERT_EQ(iqr, nullptr);  // not registered in this program: made directly
  TIQRListeNotes cycle("TIQRListeNoteCycle", true);
  cycle.SetParam("B|G|FALSE|TRUE");
  cycle.Preparer();
  cycle.Executer();
  EXPECT_GE(cycle.NbPagesEdition(), 1);
  std::vector<std::string> comptes;
  for (const TBlocListeNotes& b : FormListeNotes().Blocs()) comptes.push_back(b.Compte);
  EXPECT_EQ(comptes, (std::vector<std::string>{"999990B", "512000", "999990G", "606000", "706000"}));
  // The third element "TRUE": no cycle notes; an empty text: every account, by cycle, without cycle rows.
  cycle.SetParam("B|G|TRUE|TRUE");
  cycle.Preparer();
  comptes.clear();
  for (const TBlocListeNotes& b : FormListeNotes().Blocs()) comptes.push_back(b.Compte);
  EXPECT_EQ(comptes, (std::vector<std::string>{"512000", "606000", "706000"}));
  cycle.SetParam("");
  cycle.Preparer();
  EXPECT_EQ(FormListeNotes().Blocs().size(), 4u);  // every account, no cycle-note row
  EXPECT_EQ(FormListeNotes().Blocs().front().Compte, "512000");
}

}  // namespace
}  // namespace kel
