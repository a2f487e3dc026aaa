// The lettering windows offscreen on a real dossier (Jet files, exercise 2024), driven by QTest on their widgets:
// the shortcut reminder's two layouts and its rebinding; the automatic window's preset, the dossier's tolerance it
// proposes (on SQLite), its strategies, its cancelled run and a run stopped at a failing account, the VAT
// distribution called only for what it must do behind its wait window with the accounts lacking a VAT code listed,
// the VAT box's enabling and its context help; the manual window's selection, its lettering button's captions and
// actions, the group unlettering with the settlements' marks cleared first, "Lettrer jusqu'à la ligne en cours",
// F7/F8, the navigator and the account chooser, the sort marks and the row followed after a toggle, the cells'
// colours, marks and revision boundary, the linked document, the label column's width, the entry form opened from
// it, the counterpart of the selection lettered with it, and the lettering's VAT splits; the grid entry form of a
// dossier keyed in grids, the amount search moving to the line chosen, the entry viewer on the current line and the
// VAT split of a treasury line, each opening its real window.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "accounting/lettering/LettrageAutomatique.h"
#include "accounting/lettering/qt/F_LettrageAuto.h"
#include "accounting/lettering/qt/F_LettrageManu.h"
#include "accounting/lettering/qt/F_LibAbrgCptFrq.h"
#include "data/memtable/MemTable.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "vat/qt/F_TVARepartEncais.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/windows/qt/F_SaisieContrepartie.h"
#include "ui/qt/EditMonnaie.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "reports/U_FeuilleProgression.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ChoixEnreg.h"
#include "accounting/qt/F_ModifCompte.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Runs the modal window: the test's actions, then the answer.
// Runs the modal window: the test's actions, then the answer; a window named in ParNom (one opened from the
// window under test) by its own handler.
struct TExecuteurTest : IExecuteurModal {
  std::function<int()> Action;
  std::map<std::string, std::function<int(IFormeModale&)>> ParNom;
  int Executer(IFormeModale& F) override {
    if (auto p = ParNom.find(F.NomForme()); p != ParNom.end()) return p->second(F);
    return Action ? Action() : 2;
  }
};

// Runs Action on the modal window as soon as the event loop shows one (test::QuandModalDe).
void QuandModal(std::function<void(QWidget*)> Action) {
  test::QuandModalDe<QWidget>([Action](QWidget& w) { Action(&w); });
}

// The VAT distribution's calls: "debut", "line|invoices|E or D|multi", "fin".
struct TRepartitionTest : IRepartitionTVAEncDec {
  std::vector<int32_t> Lignes;
  std::vector<std::string> Appels;
  std::vector<std::string> SansCodeTVA;
  bool Echouer = false;
  void DebutLettrage() override { Appels.push_back("debut"); }
  void Repartir(const TRepartitionTVAEncDec& R) override {
    if (Echouer) throw EGestion("Répartition impossible");
    Lignes.push_back(R.LeCode);
    std::string factures;
    for (const std::string& f : R.Factures) factures += (factures.empty() ? "" : ";") + f;
    Appels.push_back(std::to_string(R.LeCode) + "|" + factures + "|" + (R.Encaissement ? "E" : "D") + "|" +
                     (R.MultiReglt ? "1" : "0"));
  }
  std::vector<std::string> ComptesSansCodeTVA() const override { return SansCodeTVA; }
  void FinLettrage() override { Appels.push_back("fin"); }
};

// The wait window: its title and text, and the positions it was given.
struct TFormAttenteTest : IFormAttente {
  TAttente& A;
  std::vector<std::string>& Journal;
  TFormAttenteTest(TAttente& Attente, std::vector<std::string>& J) : A(Attente), Journal(J) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string&) override {}
  void AppliquerPosition(int Position) override { Journal.push_back("position " + std::to_string(Position)); }
  void AppliquerValeurMax(int Maximum) override {
    if (Maximum > 0) Journal.push_back("max " + std::to_string(Maximum));
  }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    Journal.push_back(A.Titre() + " " + A.Texte() + " / " + std::to_string(A.ValeurMax()));
    FErreur = A.LancerTraitement(&A);
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }
  bool FErreur = false;
};

TEST(LibAbrgCptFrq, DispositionsEtSources) {
  // Saved wider than tall: the window comes back horizontal.
  TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormLibAbrgCptFrq",
                                {{"Top", TValeurRegistre::Entier, "", 10}, {"Left", TValeurRegistre::Entier, "", 10},
                                 {"Width", TValeurRegistre::Entier, "", 700}, {"Height", TValeurRegistre::Entier, "", 200},
                                 {"WindowState", TValeurRegistre::Entier, "", 0}});
  TFormLibAbrgCptFrq f;
  f.show();
  EXPECT_EQ(f.size(), QSize(638, 197));
  EXPECT_EQ(f.GroupBoxLA->height(), 65);
  EXPECT_EQ(f.LabelLA[7]->pos(), QPoint(8 + 120 * 2, 41));
  EXPECT_EQ(f.DBTextCF[7]->pos(), QPoint(8 + 120 * 2 + 16, 41));
  QTest::mouseClick(f.BoutonBasculer, Qt::LeftButton);
  EXPECT_EQ(f.size(), QSize(152, 580));
  EXPECT_EQ(f.GroupBoxCF->height(), 257);
  EXPECT_EQ(f.LabelCF[9]->pos(), QPoint(8, 17 + 24 * 9));
  QTest::mouseClick(f.BoutonBasculer, Qt::LeftButton);
  EXPECT_EQ(f.size(), QSize(638, 197));

  // Another journal's source: the ten texts follow, the captions stay.
  const auto journal = [](const std::string& Prefixe) {
    auto t = std::make_unique<TMemTable>();
    for (int i = 0; i < 10; ++i) t->FieldDefs().Add(Format("JNL_CF%d", i), ftString, 13);
    t->Open();
    t->Append();
    for (int i = 0; i < 10; ++i) t->FieldByName(Format("JNL_CF%d", i)).SetAsString(Prefixe + std::to_string(i));
    t->Post();
    return t;
  };
  auto ventes = journal("706");
  auto achats = journal("607");
  TDataSource sourceVentes, sourceAchats;
  sourceVentes.SetDataSet(ventes.get());
  sourceAchats.SetDataSet(achats.get());
  f.WDataSourceCptFrequent(&sourceVentes);
  EXPECT_EQ(f.DBTextCF[3]->text(), "7063");
  f.WDataSourceCptFrequent(&sourceAchats);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(f.DBTextCF[i]->text().toStdString(), "607" + std::to_string(i));
    EXPECT_EQ(f.LabelCF[i]->text().toStdString(), std::to_string(i) + ":");
  }
  // F5 closes it.
  QTest::keyClick(&f, Qt::Key_F5);
  EXPECT_FALSE(f.isVisible());
}

class FenetresLettrage : public TDossierOuvertTest {
protected:
  FenetresLettrage() {
    KELModal::DefinirExecuteur(Executeur);
    for (const auto& [code, categ] : std::vector<std::pair<const char*, const char*>>{
             {"C001", "C"}, {"C002", "C"}, {"C003", "C"}, {"F001", "F"}, {"658000", "G"}, {"758000", "G"}}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_LETTRABLE, CPT_COL) VALUES (\"%s\", \"Compte %s\", "
                 "\"%s\", \"%s\", FALSE)",
                 code, code, categ, categ[0] == 'G' ? "N" : "O"));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (\"%s\", \"%s\", 0, 0)", code, categ));
    }
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"XV\", \"Ventes\", 2)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"XB\", \"Banque\", 3)");
    Rafraichir(Compta().TableCOMPTE());
    Rafraichir(Compta().TableJOURNAL());
  }
  ~FenetresLettrage() override {
    KELModal::DefinirExecuteur(nullptr);
    KELModal::ViderReponses();
    DefinirRepartitionTVAEncDec(nullptr);
    DefinirServicesLettrage({});
    TFeuilleProgression::DefinirFabrique(nullptr);
    TAttente::DefinirFabrique(nullptr);
    DefinirServicesDocumentsGED({});
    LibererCreerFiches();
  }

  static void Ligne(int32_t Code, const std::string& Compte, TDateTime Date, double Montant, const std::string& Let = "",
                    bool Partiel = false, const std::string& Journal = "XV") {
    int a, m, j;
    DecodeDate(Date, a, m, j);
    const Currency c = Currency::DepuisDouble(Montant < 0 ? -Montant : Montant);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", %d, %d, \"\")",
               Code, Journal, a, m));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LET, "
               "LE_LET_PARTIEL, LE_LETP1, LE_VAL_ECR) VALUES (%d, %d, 1, \"%s\", %d, %s, %s, \"%s\", %s, FALSE, 0)",
               Code, Code, Compte, j, Montant >= 0 ? KELValSQL::Monnaie(c) : "0", Montant < 0 ? KELValSQL::Monnaie(c) : "0",
               Let, Partiel ? "TRUE" : "FALSE"));
  }
  // Functions the collaborator may use.
  static void Droits(const std::vector<std::string>& Codes) {
    for (const std::string& c : Codes) {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = '" + c + "'", "DB_C_COMMUN");
      Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('" + c + "')", "DB_C_COMMUN");
    }
    ChargerSecuritesEnMemoire();
  }
  static std::string Code(int32_t LeCode) {
    const std::vector<std::string> l = Lignes(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
    return l.empty() ? "?" : l.front();
  }
  static TDateTime Jour(int M, int J) { return EncodeDate(2024, M, J); }

  // Runs the window modally with Action inside, the window shown.
  template <typename TForme>
  void Modal(TForme& F, std::function<void()> Action, int Resultat = 1) {
    Executeur->Action = [&F, Action, Resultat] {
      F.show();
      Action();
      F.hide();
      return Resultat;
    };
  }

  std::shared_ptr<TExecuteurTest> Executeur = std::make_shared<TExecuteurTest>();
};

TEST_F(FenetresLettrage, LettrageAutomatiquePreregleEtLance) {
  TFormLettrageAuto f;
  // Opened from a supplier's ledger: sums by pairs, that supplier alone.
  f.SetCptCode("F001");
  EXPECT_TRUE(f.RadioGroupType[2]->isChecked());
  EXPECT_TRUE(f.Groupes[1].Case->isChecked());
  EXPECT_FALSE(f.Groupes[0].Case->isChecked());
  EXPECT_EQ(f.Groupes[1].De->text(), "F001");
  EXPECT_EQ(f.Groupes[1].A->text(), "F001");
  EXPECT_EQ(f.EditBorne1->text(), "2");
  // A code typed at the start of a customer bound follows its letter; a general bound refuses the letter.
  f.Groupes[1].De->clear();
  QTest::keyClicks(f.Groupes[1].De, "4");
  EXPECT_EQ(f.Groupes[1].De->text(), "F4");
  f.Groupes[2].Case->setChecked(true);
  f.Groupes[2].De->clear();
  QTest::keyClicks(f.Groupes[2].De, "c4");
  EXPECT_EQ(f.Groupes[2].De->text(), "4");
  f.Reinitialiser();
  EXPECT_FALSE(f.BitBtnOK->isEnabled());

  // Levels 2 and 3: a pair first, then the three lines that only a combination of three letters.
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), 50);
  Ligne(3, "C001", Jour(3, 3), -150);
  Ligne(4, "C002", Jour(3, 1), 30);
  Ligne(5, "C002", Jour(3, 2), -30);
  f.SetCptCode("C001");
  f.Groupes[0].A->setText("C002");
  f.EditBorne2->setText("3");
  Modal(f, [&] {
    f.EditMonnaieSeuil->SetMontant(Currency());
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(), mrOk);
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(3), "A");
  EXPECT_EQ(Code(4), "A");
  EXPECT_EQ(Code(5), "A");
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "Opération terminée !"), Messages.end());

  // Unlettering without dates asks first: answered No, nothing; answered Yes, every lettering of the
  // selected accounts goes.
  Modal(f, [&] {
    f.RadioGroupType[3]->click();
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  }, 2);
  Messages.clear();
  f.AfficherFeuille();
  EXPECT_EQ(Messages, std::vector<std::string>{"Êtes-vous sûr de vouloir lancer un délettrage ?"});
  EXPECT_EQ(Code(1), "A");
  struct TOui : IDialogueStandard {
    int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override { return mrYes; }
  };
  KelMessageDlg::DefinirRedirectionMessages({});
  KelMessageDlg::DefinirDialogue(std::make_shared<TOui>());
  f.AfficherFeuille();
  KelMessageDlg::DefinirDialogue(nullptr);
  for (int32_t l = 1; l <= 5; ++l) EXPECT_EQ(Code(l), "") << l;
}

TEST_F(FenetresLettrage, LettrageAutomatiqueSurUneListeDeComptes) {
  for (int32_t c = 1; c <= 3; ++c) {
    Ligne(c * 10 + 1, Format("C00%d", c), Jour(3, 1), 100);
    Ligne(c * 10 + 2, Format("C00%d", c), Jour(3, 2), -100);
  }
  TFormLettrageAuto f;
  f.RadioGroupType[1]->click();
  f.Groupes[1].Case->setChecked(false);
  // The list replaces the range: the memo shown, the bounds on the whole category for the query.
  f.Groupes[0].Liste->click();
  EXPECT_FALSE(f.Groupes[0].Memo->isHidden());
  EXPECT_TRUE(f.Groupes[0].De->isHidden());
  EXPECT_TRUE(f.Groupes[0].A->isHidden());
  EXPECT_EQ(f.Groupes[0].A->text().toStdString(), "C" + std::string(12, 'z'));
  f.DefinirListe(0, {"C001", "C003"});
  EXPECT_EQ(f.Groupes[0].Memo->toPlainText(), "C001\nC003");
  f.EditMonnaieSeuil->SetMontant(Currency());
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Code(11), "A");
  EXPECT_EQ(Code(21), "");
  EXPECT_EQ(Code(32), "A");
  f.Groupes[0].Borne->click();
  EXPECT_FALSE(f.Groupes[0].De->isHidden());
  EXPECT_TRUE(f.Groupes[0].Memo->isHidden());
}

// Opened on an account, the window keeps that account's bounds when it shows, and when the user changes the
// strategy: only that account is lettered.
TEST_F(FenetresLettrage, LeCompteDOuvertureResteLaSelection) {
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), -100);
  Ligne(3, "C002", Jour(3, 1), 30);
  Ligne(4, "C002", Jour(3, 2), -30);
  TFormLettrageAuto f;
  f.SetCptCode("C001");
  std::vector<std::string> bornes;
  Modal(f, [&] {
    bornes.push_back(f.Groupes[0].De->text().toStdString() + "-" + f.Groupes[0].A->text().toStdString());
    f.RadioGroupType[1]->click();
    bornes.push_back(f.Groupes[0].De->text().toStdString() + "-" + f.Groupes[0].A->text().toStdString());
    f.EditMonnaieSeuil->SetMontant(Currency());
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(), mrOk);
  EXPECT_EQ(bornes, (std::vector<std::string>{"C001-C001", "C001-C001"}));
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(2), "A");
  EXPECT_EQ(Code(3), "");
  EXPECT_EQ(Code(4), "");
}

// A level edit left empty, or below 2, becomes "2" when the user leaves it; a letter is refused.
TEST_F(FenetresLettrage, NiveauxDuLettrageParSomme) {
  TFormLettrageAuto f;
  f.RadioGroupType[2]->click();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const struct {
    const char* Frappe;
    const char* Attendu;
    bool Message;
  } cas[] = {{"", "2", false}, {"1", "2", true}, {"a", "2", false}, {"5", "5", false}};
  for (const auto& c : cas) {
    Messages.clear();
    f.EditBorne1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditBorne1->hasFocus(); }, 2000));
    f.EditBorne1->selectAll();
    QTest::keyClick(f.EditBorne1, Qt::Key_Backspace);
    if (*c.Frappe) QTest::keyClicks(f.EditBorne1, c.Frappe);
    QTest::keyClick(f.EditBorne1, Qt::Key_Tab);
    EXPECT_EQ(f.EditBorne1->text().toStdString(), c.Attendu) << c.Frappe;
    EXPECT_EQ(Messages == std::vector<std::string>{"Le niveau doit être au minimum de 2 !"}, c.Message) << c.Frappe;
  }
  f.hide();
}

// The tolerance proposed at each showing is the dossier's, on a dossier kept on SQLite whose structure holds it in
// PARAMETRE alone; unlettering leaves the field as it was.
class ToleranceLettrageAuto : public TDossierOuvertTest {
protected:
  ToleranceLettrageAuto() : TDossierOuvertTest(true) {}
  static void Seuil(const char* Texte) {
    Sql("DELETE FROM PARAMETRE");
    if (Texte) Sql(Format("INSERT INTO PARAMETRE (PAR_SEUIL_LET) VALUES ('%s')", Texte));
  }
};

TEST_F(ToleranceLettrageAuto, ProposeeAChaqueAffichage) {
  ASSERT_EQ(Compta().TablePARAMETRE()->FindField("PAR_SEUIL_LET"), nullptr);
  TFormLettrageAuto f;
  const struct {
    const char* Texte;  // nullptr: no PARAMETRE row
    double Attendu;
  } cas[] = {{"1.50", 1.5}, {" 2,25 ", 2.25}, {"0.10", 0.1}, {"", 0}, {"abc", 0}, {nullptr, 0}};
  for (const auto& c : cas) {
    Seuil(c.Texte);
    f.EditMonnaieSeuil->SetMontant(Currency::DepuisDouble(9.99));
    f.show();
    EXPECT_EQ(f.EditMonnaieSeuil->Montant(), Currency::DepuisDouble(c.Attendu)) << (c.Texte ? c.Texte : "(aucune ligne)");
    f.hide();
  }
  Seuil("1.50");
  f.show();
  EXPECT_EQ(f.EditMonnaieSeuil->text(), "1,50");
  f.hide();

  f.RadioGroupType[3]->setChecked(true);
  f.EditMonnaieSeuil->SetMontant(Currency::DepuisDouble(0.25));
  f.show();
  EXPECT_EQ(f.EditMonnaieSeuil->Montant(), Currency::DepuisDouble(0.25));
  f.hide();
}

TEST_F(FenetresLettrage, AucunCompteLettrableSansLeDroitDesComptesGeneraux) {
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"N\"");
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"O\" WHERE CPT_CODE = \"658000\"");
  TFormLettrageAuto f;
  int executions = 0;
  Executeur->Action = [&] { return ++executions, 2; };
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  const bool droit = AutoriserFonctionDossier(CodeCollaborateur(), "CPCC", CodeDossierEnCours());
  EXPECT_EQ(executions, droit ? 1 : 0);
  // Without the right, the general accounts do not count, even letterable.
  Sql("INSERT INTO FONCTION_DESACTIVER (FONC_CODE) VALUES (\"CPCC\")", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableFONCTION_DESACTIVER());
  Messages.clear();
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun compte n'est lettrable !"});
  EXPECT_FALSE(f.Groupes[2].Groupe->isEnabled());
  EXPECT_EQ(executions, droit ? 1 : 0);
}

TEST_F(FenetresLettrage, RunAnnuleEtRunArreteSurUnCompte) {
  auto repartition = std::make_shared<TRepartitionTest>();
  DefinirRepartitionTVAEncDec(repartition);
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), -100);
  Ligne(3, "C002", Jour(3, 1), 100);
  Ligne(4, "C002", Jour(3, 2), -100);
  // The progress window's cancel button pressed after the first account.
  struct TFormAnnulee : IFormProgression {
    TFeuilleProgression& F;
    explicit TFormAnnulee(TFeuilleProgression& Feuille) : F(Feuille) {}
    void AppliquerTitre(const std::string&) override {}
    void AppliquerTexte(const std::string&) override {}
    void AppliquerValeurMaxi(int) override {}
    void AppliquerValeur(int) override {}
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    void TraiterMessages() override { F.Annuler = true; }
    void ExecuterModal() override { F.LancerTraitement(); }
  };
  TFeuilleProgression::DefinirFabrique([](TFeuilleProgression& F) { return std::make_unique<TFormAnnulee>(F); });
  TFormLettrageAuto f;
  f.RadioGroupType[1]->click();
  f.Groupes[1].Case->setChecked(false);
  f.Groupes[0].De->setText("C001");
  f.Groupes[0].A->setText("C002");
  f.EditMonnaieSeuil->SetMontant(Currency());
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(3), "");
  EXPECT_EQ(Messages.back(), "Opération annulée !");
  EXPECT_TRUE(repartition->Lignes.empty());
  EXPECT_TRUE(f.BitBtnOK->isEnabled());

  // An error at the second account stops the run there; the first account's lettering stays, the second's
  // lines are left whole.
  TFeuilleProgression::DefinirFabrique(nullptr);
  Ligne(5, "C003", Jour(3, 1), 10);
  Ligne(6, "C003", Jour(3, 2), -9.98);
  TServicesLettrage services;
  services.PosterContrepartie = [](const TContrepartieLettrage&) -> int32_t { throw EGestion("Journal en panne"); };
  DefinirServicesLettrage(services);
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
  Parametre("PAR_CPT_ECART_DEB", std::string("658000"));
  Parametre("PAR_CPT_ECART_CRE", std::string("758000"));
  f.Groupes[0].A->setText("C003");
  f.EditMonnaieSeuil->SetMontant(Currency::DepuisDouble(0.05));
  f.LabelJournal->setText("OD");
  f.LabelCompteDebit->setText("658000");
  f.LabelCompteCredit->setText("758000");
  Messages.clear();
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Code(3), "A");
  EXPECT_EQ(Code(5), "");
  EXPECT_EQ(Code(6), "");
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "Journal en panne"), Messages.end());
  EXPECT_EQ(Messages.back(), "Opération terminée !");
}

TEST_F(FenetresLettrage, GenerationDeLaTVASurEncaissements) {
  auto repartition = std::make_shared<TRepartitionTest>();
  repartition->SansCodeTVA = {"C002"};
  DefinirRepartitionTVAEncDec(repartition);
  std::vector<std::string> attente;
  TAttente::DefinirFabrique([&](TAttente& A) { return std::make_unique<TFormAttenteTest>(A, attente); });
  std::vector<std::string> erreurs;
  Executeur->Action = nullptr;
  struct TErreursTest : IExecuteurModal {
    std::vector<std::string>& E;
    explicit TErreursTest(std::vector<std::string>& Erreurs) : E(Erreurs) {}
    int Executer(IFormeModale& F) override {
      if (auto* liste = dynamic_cast<TFormIntErreurs*>(&F)) {
        E.push_back(liste->Caption);
        for (const std::string& l : liste->Liste().Lignes()) E.push_back(l);
      }
      return mrOk;
    }
  };
  KELModal::DefinirExecuteur(std::make_shared<TErreursTest>(erreurs));
  // Line 4's split is stored already; line 5 met no invoice; line 7 is a supplier's payment of two invoices.
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, MT) VALUES (1, 4, \"N20\", 10)");
  const auto ligne = [](int32_t Code, const char* Compte, const char* Factures, bool Multi) {
    TLigneTVAEncDec l;
    l.LECODE = std::to_string(Code);
    l.CPTCODE = Compte;
    l.JNLNATURE = 3;
    l.LECODEFACTURE = Factures;
    l.MULTIREGLT = Multi;
    return std::make_pair(l.LECODE, l);
  };
  TFormLettrageAuto f;
  f.kbmMemTableGenererEncDec = {ligne(2, "C001", "1", false), ligne(4, "C001", "3", false), ligne(5, "C002", "", false),
                                ligne(7, "F001", "8;9", true), ligne(8, "419100", "6", false)};
  f.GenererAutoEncDec();
  EXPECT_EQ(repartition->Appels, (std::vector<std::string>{"debut", "2|1|E|0", "7|8;9|D|1", "8|6|E|0", "fin"}));
  EXPECT_EQ(attente, (std::vector<std::string>{"position 0", "max 5", "Patientez... Traitement en cours... / 5", "position 1", "position 4",
                                               "position 5"}));
  EXPECT_EQ(erreurs, (std::vector<std::string>{"Erreurs de paramétrage",
                                               "Aucun code TVA n'a été défini pour le compte \"C002\""}));

  // A failing split: reported once, the rest abandoned, the distribution out of the lettering mode all the same.
  repartition->Appels.clear();
  repartition->Echouer = true;
  erreurs.clear();
  Messages.clear();
  EXPECT_THROW(f.GenererAutoEncDec(), EAbort);
  EXPECT_EQ(repartition->Appels, (std::vector<std::string>{"debut", "fin"}));
  EXPECT_EQ(Messages, std::vector<std::string>{"Répartition impossible"});
  EXPECT_TRUE(erreurs.empty());
}

// A run whose VAT-on-receipts generation fails reports the failure once and ends the click: the lettering made
// stays, the window is left as it was.
TEST_F(FenetresLettrage, GenerationQuiEchoueApresLeLettrage) {
  auto repartition = std::make_shared<TRepartitionTest>();
  repartition->Echouer = true;
  DefinirRepartitionTVAEncDec(repartition);
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"E\" WHERE CPT_CODE = \"C001\"");
  Rafraichir(Compta().TableCOMPTE());
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), -100, "", false, "XB");
  TFormLettrageAuto f;
  f.RadioGroupType[1]->click();
  f.Groupes[1].Case->setChecked(false);
  f.Groupes[0].De->setText("C001");
  f.Groupes[0].A->setText("C001");
  f.EditMonnaieSeuil->SetMontant(Currency());
  ASSERT_TRUE(f.CheckBoxAffecterTVAEncDec->isEnabled());
  f.CheckBoxAffecterTVAEncDec->setChecked(true);
  Messages.clear();
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(2), "A");
  EXPECT_EQ(Messages, std::vector<std::string>{"Répartition impossible"});
  EXPECT_TRUE(f.BitBtnOK->isEnabled());
}

TEST_F(FenetresLettrage, CaseDeLaTVASurEncaissementsEtSonAide) {
  struct Cas {
    bool Repartition, EncClients, EncFournisseurs;
    bool Clients, Fournisseurs;
    int Type;
    bool Active;
  };
  const std::vector<Cas> cas = {
      {true, true, false, true, false, 0, true},   {true, true, false, false, true, 0, false},
      {true, false, true, false, true, 2, true},   {true, false, true, true, false, 1, false},
      {true, true, true, true, true, 3, false},    {false, true, true, true, true, 0, false},
  };
  for (size_t n = 0; n < cas.size(); ++n) {
    const Cas& c = cas[n];
    DefinirRepartitionTVAEncDec(c.Repartition ? std::make_shared<TRepartitionTest>() : nullptr);
    Parametre("PAR_SAISIE_ENC_CLIENT", c.EncClients);
    Parametre("PAR_SAISIE_ENC_FOURN", c.EncFournisseurs);
    TFormLettrageAuto f;
    f.RadioGroupType[c.Type]->click();
    f.Groupes[0].Case->setChecked(c.Clients);
    f.Groupes[1].Case->setChecked(c.Fournisseurs);
    EXPECT_EQ(f.CheckBoxAffecterTVAEncDec->isEnabled(), c.Active) << n;
    if (!c.Active) continue;
    f.CheckBoxAffecterTVAEncDec->setChecked(true);
    // Unticking the group that allowed it unticks and disables the box.
    (c.Clients ? f.Groupes[0] : f.Groupes[1]).Case->setChecked(false);
    EXPECT_FALSE(f.CheckBoxAffecterTVAEncDec->isEnabled()) << n;
    EXPECT_FALSE(f.CheckBoxAffecterTVAEncDec->isChecked()) << n;
  }

  // The context help: without the program's help file, the marker's own hint.
  TFormLettrageAuto f;
  f.show();
  QTest::mouseClick(f.ContexteAffecterTVAEncDec, Qt::LeftButton);
  TFormHintFenetre* hint = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<TFormHintFenetre*>(w); h != nullptr && h->isVisible()) hint = h;
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->MemoHint->toPlainText().toStdString(),
            "Permet de réaliser l'affectation des encaissements selon le lettrage réalisé");
  hint->close();
}

TEST_F(FenetresLettrage, LettrageManuelSansPartiel) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), -60);
  TFormLettrageManu f;
  f.CptCode = "C001";
  // The account list and the account's lines are read behind the wait window.
  std::vector<std::string> attente;
  TAttente::DefinirFabrique([&](TAttente& A) { return std::make_unique<TFormAttenteTest>(A, attente); });
  Modal(f, [&] {
    EXPECT_EQ(std::count(attente.begin(), attente.end(), "Patientez Chargement des écritures lettrables... / 0"), 2);
    // The lines' bar: as many steps as rows read.
    ASSERT_GE(attente.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(attente.end() - 4, attente.end()),
              (std::vector<std::string>{"max 2", "position 0", "position 1", "position 2"}));
    ASSERT_EQ(f.Grille->rowCount(), 2);
    f.Grille->setFocus();
    f.Grille->setCurrentCell(0, 0);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    EXPECT_EQ(f.Regles().Ecart(), Currency::DepuisDouble(40));
    EXPECT_FALSE(f.BitBtnLettrer->isEnabled());
    EXPECT_EQ(f.Grille->item(0, 6)->text(), "##");
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    EXPECT_EQ(f.Grille->item(0, 6)->text(), "");
    EXPECT_FALSE(f.BitBtnAnnuler->isEnabled());
  });
  f.AfficherFeuille(false);

  Ligne(3, "C001", Jour(3, 3), -40);
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 3);
    QTest::mouseClick(f.BitBtnSelecTous, Qt::LeftButton);
    EXPECT_TRUE(f.BitBtnLettrer->isEnabled());
    EXPECT_EQ(f.BitBtnLettrer->text(), "&Lettrer");
    QTest::mouseClick(f.BitBtnLettrer, Qt::LeftButton);
    EXPECT_EQ(f.Grille->rowCount(), 0);  // totally lettered lines hidden
  });
  f.AfficherFeuille(false);
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(3), "A");
}

// A lettering the store refuses (here the account went from the chart meanwhile) is reported; the window stays
// on its lines, none of them lettered.
// The lines have the focus when the window opens and again after the lettering button, so that the space bar
// keeps toggling lines and never presses a button.
TEST_F(FenetresLettrage, LaGrilleGardeLeFocusAuClavier) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), -100);
  Ligne(3, "C001", Jour(3, 3), 50);
  Ligne(4, "C001", Jour(3, 4), -50);
  TFormLettrageManu f;
  f.CptCode = "C001";
  Modal(f, [&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Grille->hasFocus(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::mouseClick(f.BitBtnLettrer, Qt::LeftButton);
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_TRUE(f.Grille->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(f.Grille->item(0, 6)->text(), "##");
  });
  f.AfficherFeuille(false);
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(2), "A");
  EXPECT_EQ(Code(3), "");
}

TEST_F(FenetresLettrage, LettrageManuelRefuseEstSignale) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Ligne(1, "C002", Jour(3, 1), 100);
  Ligne(2, "C002", Jour(3, 2), -100);
  TFormLettrageManu f;
  f.CptCode = "C002";
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 2);
    QTest::mouseClick(f.BitBtnSelecTous, Qt::LeftButton);
    ASSERT_TRUE(f.BitBtnLettrer->isEnabled());
    Sql("DELETE FROM COMPTE WHERE CPT_CODE = \"C002\"");
    Rafraichir(Compta().TableCOMPTE());
    Messages.clear();
    QTest::mouseClick(f.BitBtnLettrer, Qt::LeftButton);
    EXPECT_EQ(Messages, std::vector<std::string>{"Compte \"C002\" non trouvé !"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Grille->rowCount(), 2);
  });
  f.AfficherFeuille(false);
  EXPECT_EQ(Code(1), "");
  EXPECT_EQ(Code(2), "");
}

TEST_F(FenetresLettrage, LettrageManuelPartielEtGroupe) {
  Parametre("PAR_LET_PARTIEL", std::string("O"));
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), -60, "", false, "XB");
  Ligne(3, "C001", Jour(3, 3), -40, "", false, "XB");
  TFormLettrageManu f;
  f.CptCode = "C001";
  std::vector<std::string> questions;
  f.Confirmer = [&](const std::string& Q) {
    questions.push_back(Q);
    return true;
  };
  Modal(f, [&] {
    f.Grille->setFocus();
    f.Grille->setCurrentCell(0, 0);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    EXPECT_FALSE(f.BitBtnLettrer->isEnabled());  // one line: nothing to letter
    EXPECT_EQ(f.BitBtnLettrer->text(), "&Lettrer");
    QTest::keyClick(f.Grille, Qt::Key_Space);
    EXPECT_EQ(f.BitBtnLettrer->text(), "&Lettrer partiel.");
    f.Grille->setCurrentCell(1, 0);
    QTest::mouseClick(f.BitBtnLettrer, Qt::LeftButton);
    ASSERT_EQ(f.Grille->rowCount(), 3);
    // The current line, now lettered, gives way to the next line.
    EXPECT_EQ(f.LigneCourante(), 2);
    // The partial group, then the line that closes it: the caption stays partial at an Ecart of 0.
    f.Grille->setCurrentCell(0, 0);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    EXPECT_EQ(f.Regles().TypeLettrage(), tlDelettrage);
    f.Grille->setCurrentCell(1, 0);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    f.Grille->setCurrentCell(2, 0);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    EXPECT_EQ(f.Regles().TypeLettrage(), tlLettrage);
    EXPECT_EQ(f.Regles().Ecart(), Currency());
    EXPECT_EQ(f.BitBtnLettrer->text(), "&Lettrer partiel.");
    QTest::mouseClick(f.BitBtnLettrer, Qt::LeftButton);
  });
  f.AfficherFeuille(false);
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(3), "A");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET_PARTIEL = TRUE"), std::vector<std::string>{"0"});

  // The whole group from a lettered row, nothing selected: its settlements lose their marks first.
  Sql("UPDATE LIGNE_ECRITURE SET LE_VAL_ECR = 9 WHERE LE_CODE = 2");
  f.SetCocherLettrage(true);
  Modal(f, [&] {
    f.Grille->setCurrentCell(0, 0);
    EXPECT_EQ(f.BitBtnLettrer->text(), "&Delettrer (A)");
    QTest::mouseClick(f.BitBtnLettrer, Qt::LeftButton);
  });
  f.AfficherFeuille(false);
  EXPECT_EQ(questions.back(), "Etes-vous sûr de vouloir délettrer le groupe \"A\" ?");
  EXPECT_EQ(Code(1), "");
  EXPECT_EQ(Code(2), "");
  EXPECT_EQ(Lignes("SELECT LE_VAL_ECR FROM LIGNE_ECRITURE WHERE LE_CODE = 2"), std::vector<std::string>{"0"});
}

TEST_F(FenetresLettrage, LettrerJusquaLaLigneNavigationEtTri) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), -100);
  Ligne(3, "C001", Jour(3, 3), 20);
  Ligne(4, "C002", Jour(3, 1), 10);  // debits only: nothing to letter
  Ligne(5, "C003", Jour(3, 1), 10);
  Ligne(6, "C003", Jour(3, 2), -10, "B");
  Ligne(7, "C003", Jour(3, 3), -10);
  Sql("UPDATE LIGNE_ECRITURE SET LE_LETP1 = TRUE WHERE LE_CODE = 6");
  TFormLettrageManu f;
  f.CptCode = "C001";
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 3);
    EXPECT_FALSE(f.Regles().LettrerJusquaPossible(0));
    EXPECT_TRUE(f.Regles().LettrerJusquaPossible(1));
    f.Grille->setCurrentCell(1, 0);
    f.ActionLettrerJusqua->trigger();
    EXPECT_EQ(f.Grille->rowCount(), 1);
    // F8 skips the account with debits only; the last letterable account's F8 stays where it is.
    QTest::keyClick(f.Grille, Qt::Key_F8);
    EXPECT_EQ(f.LabelCompte->text(), "C003");
    QTest::keyClick(f.Grille, Qt::Key_F8);
    EXPECT_EQ(f.LabelCompte->text(), "C003");
    // Sorting twice on the label column: descending, its title marked.
    QTest::mouseClick(f.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.Grille->horizontalHeader()->sectionViewportPosition(4) + 5, 5));
    QTest::mouseClick(f.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.Grille->horizontalHeader()->sectionViewportPosition(4) + 5, 5));
    EXPECT_EQ(f.Grille->horizontalHeaderItem(4)->text().toStdString(), "Libellé <");
    f.Regles().Trier(6);
    EXPECT_EQ(f.Regles().TitresColonnes()[6], "Let. >");
  });
  f.AfficherFeuille(false);
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(2), "A");
  EXPECT_EQ(Code(3), "");
  // The N+1 mark shows after the code, totally lettered lines shown.
  f.SetCocherLettrage(true);
  f.CptCode = "C003";
  Modal(f, [&] {
    bool etoile = false;
    for (int l = 0; l < f.Grille->rowCount(); ++l) etoile = etoile || f.Grille->item(l, 6)->text() == "B*";
    EXPECT_TRUE(etoile);
  });
  f.AfficherFeuille(false);
}

TEST_F(FenetresLettrage, RenduDesLignesDocumentEtLargeurDuLibelle) {
  Parametre("PAR_LET_PARTIEL", std::string("O"));
  Parametre("PAR_REV_DATE", Jour(3, 15));
  Ligne(1, "C001", Jour(3, 1), 100, "A", true);
  Ligne(2, "C001", Jour(3, 2), -60, "A", true);
  Ligne(3, "C001", Jour(3, 20), -40);
  Ligne(4, "C001", EncodeDate(2025, 1, 10), 10);
  Ligne(5, "C001", Jour(3, 3), 5, "B");
  Sql("UPDATE LIGNE_ECRITURE SET LE_DEB_ORG = 90 WHERE LE_CODE = 1");
  Sql("UPDATE LIGNE_ECRITURE SET LE_GED = \"GED;12\" WHERE LE_CODE = 3");
  Sql("UPDATE ECRITURE SET ECR_GED = \"QVB-SFT-0042\" WHERE ECR_CODE = 5");
  std::vector<int32_t> ouverts;
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.OuvrirDocument = [&](int32_t DaaId) { ouverts.push_back(DaaId); };
  DefinirServicesDocumentsGED(ged);
  Droits({"TGED"});
  TFormLettrageManu f;
  f.CptCode = "C001";
  f.SetCocherLettrage(true);
  Modal(f, [&] {
    const TLettrageManuel& r = f.Regles();
    const auto rang = [&](int32_t LeCode) { return r.IndiceLigne(LeCode); };
    ASSERT_EQ(r.Lignes().size(), 5u);
    // The entry's currency amount in its own column; the pivot one beside it.
    EXPECT_EQ(r.Lignes()[rang(1)].MT_ORG(), Currency::DepuisDouble(90));
    EXPECT_EQ(r.Lignes()[rang(1)].MT_PIV(), Currency::DepuisDouble(100));
    EXPECT_NE(f.Grille->item(static_cast<int>(rang(1)), 11)->text(), f.Grille->item(static_cast<int>(rang(1)), 10)->text());
    // Codes: a partial one red (orange, kept, on the current row), a total one green and left to the selection.
    struct Cas {
      int32_t LeCode;
      bool Courante;
      TColor Police;
      bool Forcee;
    };
    for (const Cas& c : std::vector<Cas>{{1, false, clRed, true},
                                         {1, true, TGestionCouleur::StringToColorVR("ORANGE_VR"), true},
                                         {5, false, clGreen, false}}) {
      const TRenduCelluleLettrage rendu = r.RenduCellule(rang(c.LeCode), 6, c.Courante);
      EXPECT_EQ(rendu.Police, c.Police) << c.LeCode;
      EXPECT_EQ(rendu.PoliceForcee, c.Forcee) << c.LeCode;
    }
    // After the exercise: a yellow ground, not on the current row.
    EXPECT_EQ(r.RenduCellule(rang(4), 0, false).Fond, TGestionCouleur::StringToColorVR("JAUNE_VR"));
    EXPECT_NE(r.RenduCellule(rang(3), 0, false).Fond, TGestionCouleur::StringToColorVR("JAUNE_VR"));
    EXPECT_EQ(r.RenduCellule(rang(4), 0, true).Fond, clDefault);
    // The document icon; the revision date's boundary above the first later line, below it in descending order.
    EXPECT_EQ(r.RenduCellule(rang(3), 7, false).Icone, "GED");
    EXPECT_EQ(r.RenduCellule(rang(1), 7, false).Icone, "");
    // A scanned bank statement has its own icon.
    EXPECT_EQ(r.RenduCellule(rang(5), 7, false).Icone, "ReleveQVB");
    EXPECT_EQ(r.LeCodeDateRevision(), 3);
    EXPECT_EQ(r.RenduCellule(rang(3), 2, false).TraitRevision, 1);
    EXPECT_EQ(r.RenduCellule(rang(2), 2, false).TraitRevision, 0);
    f.Regles().Trier(0);
    EXPECT_EQ(r.RenduCellule(rang(3), 2, false).TraitRevision, -1);
    f.Regles().Trier(4);
    EXPECT_EQ(r.RenduCellule(rang(3), 2, false).TraitRevision, 0);
    f.Regles().Trier(0);
    f.Regles().Trier(0);
    f.Rafraichir();

    // The selection marks by mode: the tick, the partial mark, the code being unlettered.
    f.Regles().Basculer(rang(3));
    EXPECT_EQ(r.RenduCellule(rang(3), 6, false).Icone, "OK_Selectionner");
    f.Regles().Basculer(rang(1));
    EXPECT_EQ(r.RenduCellule(rang(1), 6, false).Icone, "Lettrage_partiel");
    f.Regles().Annuler();
    f.Regles().Basculer(rang(5));
    const TRenduCelluleLettrage delettrage = r.RenduCellule(rang(5), 6, false);
    EXPECT_EQ(delettrage.Icone, "Retirer_tout");
    EXPECT_EQ(delettrage.Texte, "B");
    f.Regles().Annuler();
    f.Rafraichir();

    // The linked document: offered on its line only, opened through the document button.
    f.Grille->setCurrentCell(static_cast<int>(rang(1)), 0);
    EXPECT_FALSE(f.ActionOuvrirDocument->isEnabled());
    f.Grille->setCurrentCell(static_cast<int>(rang(3)), 0);
    EXPECT_EQ(f.ReferenceDAAID, 12);
    EXPECT_TRUE(f.ActionOuvrirDocument->isEnabled());
    f.OuvrirDocument();
    EXPECT_EQ(ouverts, std::vector<int32_t>{12});

    // The label column takes what the panel leaves, never under 200 pixels.
    f.resize(1600, 600);
    QApplication::processEvents();
    int colonnes = 0;
    for (int c = 0; c < f.Grille->columnCount(); ++c)
      if (!f.Grille->isColumnHidden(c)) colonnes += f.Grille->columnWidth(c);
    EXPECT_GT(f.Grille->columnWidth(4), 200);
    EXPECT_EQ(colonnes + 2 * f.Grille->x() + 79, f.PanelLignes->width());
    f.resize(500, 600);
    QApplication::processEvents();
    EXPECT_EQ(f.Grille->columnWidth(4), 200);
  });
  f.AfficherFeuille(false);
}

TEST_F(FenetresLettrage, ChercherUnCompteEtSuivreLaLigneApresLeTri) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), -100, "K");
  Ligne(3, "C001", Jour(3, 3), -20);
  Ligne(4, "C003", Jour(3, 1), 10);
  Ligne(5, "C003", Jour(3, 2), -10);
  TFormLettrageManu f;
  f.CptCode = "C001";
  f.SetCocherLettrage(true);
  std::string saisi = "C003";
  bool valider = true;
  // The chooser run for real, answered from the event loop.
  Executeur->ParNom["FormChoixEnreg"] = [&](IFormeModale& F) {
    QuandModal([&](QWidget* W) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(W);
      ASSERT_NE(choix, nullptr);
      EXPECT_EQ(choix->windowTitle().toStdString(), "Sélection");
      choix->EditIdent->selectAll();
      QTest::keyClicks(choix->EditIdent, QString::fromStdString(saisi));
      QTest::mouseClick(valider ? choix->BitBtnOK : choix->BitBtnAnnuler, Qt::LeftButton);
    });
    return F.ExecuterModal();
  };
  Modal(f, [&] {
    QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
    EXPECT_EQ(f.LabelCompte->text(), "C003");
    ASSERT_EQ(f.Grille->rowCount(), 2);
    // Cancelled: the window stays on the account it was on.
    saisi = "C001";
    valider = false;
    QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
    EXPECT_EQ(f.LabelCompte->text(), "C003");
    // The navigator: the first account, then the next one with lines worth lettering.
    QTest::mouseClick(f.NavPremier, Qt::LeftButton);
    EXPECT_EQ(f.LabelCompte->text(), "C001");
    QTest::mouseClick(f.NavSuivant, Qt::LeftButton);
    EXPECT_EQ(f.LabelCompte->text(), "C003");
    QTest::mouseClick(f.NavPrecedent, Qt::LeftButton);
    ASSERT_EQ(f.LabelCompte->text(), "C001");

    // Sorted on the code, a toggled row moves; the cursor follows the row that came after it.
    f.Regles().Trier(6);  // the two unlettered rows, then "K"
    f.ChangerCompte();
    ASSERT_EQ(f.Regles().IndiceLigne(1), 0u);
    ASSERT_EQ(f.Regles().IndiceLigne(3), 1u);
    f.Grille->setFocus();
    f.Grille->setCurrentCell(0, 0);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    // "##" sorts between "" and "K": line 1 went down, the cursor is on line 3, now first.
    EXPECT_EQ(f.Regles().IndiceLigne(1), 1u);
    EXPECT_EQ(f.Regles().Lignes()[static_cast<size_t>(f.LigneCourante())].LE_CODE, 3);
    EXPECT_EQ(std::count(Messages.begin(), Messages.end(), "Ligne suivante non trouvée !"), 0);
  });
  f.AfficherFeuille(false);
}

TEST_F(FenetresLettrage, SaisieDepuisLeLettrageManuel) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  // The entry mode is read from the dossier's own settings row, which this dossier's base does not have yet.
  Sql("INSERT INTO PARAMETRE (PAR_SAISIE) VALUES ('S')");
  Parametre("PAR_REV_JNL", std::string("XB"));
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C002", Jour(3, 1), 100);
  TFormLettrageManu f;
  f.AutoriserSaisie = true;
  f.CptCode = "C001";
  int saisies = 0;
  // The entry form opened on the revision journal, closing itself after the entry; what it stored shows after.
  Executeur->ParNom["FormSaisieEcr"] = [&](IFormeModale&) {
    ++saisies;
    EXPECT_NE(f.FormSaisie(), nullptr);
    EXPECT_EQ(f.FormSaisie()->Journal(), "XB");
    EXPECT_TRUE(f.FormSaisie()->FermerAuto());
    Ligne(3, "C001", Jour(3, 5), -100, "", false, "XB");
    return 1;
  };
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 1);
    ASSERT_TRUE(f.BitBtnSaisie->isEnabled());
    EXPECT_TRUE(f.ActionSaisie->isEnabled());
    f.Grille->setFocus();
    QTest::keyClick(f.Grille, Qt::Key_F10);
    EXPECT_EQ(saisies, 1);
    EXPECT_EQ(f.Grille->rowCount(), 2);
    EXPECT_TRUE(f.Regles().ListeCptEcrLettrable().count("C001") > 0);
    // An entry form already on screen: no second one.
    f.FormSaisie()->show();
    Messages.clear();
    QTest::mouseClick(f.BitBtnSaisie, Qt::LeftButton);
    f.FormSaisie()->hide();
    EXPECT_EQ(saisies, 1);
    EXPECT_EQ(Messages,
              std::vector<std::string>{"Une fenêtre de saisie d'écriture est déjà ouverte, impossible d'en ouvrir une autre !"});
  });
  f.AfficherFeuille(false);

  // Without the right to key entries: no command.
  f.AutoriserSaisie = false;
  Modal(f, [&] {
    EXPECT_FALSE(f.BitBtnSaisie->isEnabled());
    EXPECT_FALSE(f.ActionSaisie->isEnabled());
    QTest::keyClick(f.Grille, Qt::Key_F10);
  });
  f.AfficherFeuille(false);
  EXPECT_EQ(saisies, 1);
}

// A dossier keyed in grids: "&Saisie..." opens the grid entry form on the revision journal, with the entry forms'
// lettering off while it is open (back after).
TEST_F(FenetresLettrage, SaisieEnGrilleDepuisLeLettrageManuel) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Parametre("PAR_REV_JNL", std::string("XB"));
  Sql("INSERT INTO PARAMETRE (PAR_SAISIE) VALUES ('G')");
  ASSERT_EQ(ModeSaisieDossier(), 1);
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'N', JNL_QTE = 'N', JNL_DUP_INT = 'N', JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024 "
      "WHERE JNL_CODE = 'XB'");
  Rafraichir(Compta().TableJOURNAL());
  struct TLettrageInstalle {
    TLettrageInstalle() { DefinirLettrageSaisie([](const std::string&, int32_t, IGenererEcriture*) {}); }
    ~TLettrageInstalle() { DefinirLettrageSaisie(nullptr); }
  } lettrageInstalle;
  Ligne(1, "C001", Jour(3, 1), 100);
  TFormLettrageManu f;
  f.AutoriserSaisie = true;
  f.CptCode = "C001";
  int saisies = 0;
  Executeur->ParNom["FormSaisieEcrGrille"] = [&](IFormeModale&) {
    ++saisies;
    TFormSaisieEcrGrille* grille = nullptr;
    for (QWidget* w : QApplication::allWidgets())
      if (auto* g = qobject_cast<TFormSaisieEcrGrille*>(w)) grille = g;
    EXPECT_NE(grille, nullptr);
    if (grille != nullptr) {
      EXPECT_EQ(grille->EditJournal->Texte(), "XB");
      EXPECT_TRUE(grille->BitBtnLettrage->isHidden());
    }
    EXPECT_FALSE(LettrageSaisieInstalle());
    Ligne(3, "C001", Jour(3, 5), -100, "", false, "XB");
    return 1;
  };
  Executeur->ParNom["FormSaisieEcr"] = [&](IFormeModale&) {
    ADD_FAILURE() << "formulaire de saisie standard ouvert";
    return 1;
  };
  Modal(f, [&] {
    ASSERT_TRUE(f.BitBtnSaisie->isEnabled());
    QTest::mouseClick(f.BitBtnSaisie, Qt::LeftButton);
    EXPECT_EQ(saisies, 1);
    EXPECT_EQ(f.Grille->rowCount(), 2);
    EXPECT_TRUE(LettrageSaisieInstalle());
  });
  f.AfficherFeuille(true);
}

// "Rec&h. ecr..." runs the real amount search on the selection's "Ecart" and moves to the account and the line
// picked in its results; a line of an account that is not letterable leaves the window where it was; a search
// window already open refuses a second one.
TEST_F(FenetresLettrage, RechercheDUnMontantDepuisLeLettrageManuel) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C002", Jour(3, 2), 100);
  Ligne(3, "658000", Jour(3, 3), 100);
  Ligne(4, "C002", Jour(3, 4), 30);
  TFormLettrageManu f;
  f.CptCode = "C001";
  int32_t choisie = 2;
  std::vector<int32_t> trouvees;
  Executeur->ParNom["FormSelectionSomme"] = [&](IFormeModale&) {
    TFormSelectionSomme* s = nullptr;
    for (QWidget* w : QApplication::allWidgets())
      if (auto* c = qobject_cast<TFormSelectionSomme*>(w)) s = c;
    if (s == nullptr) {
      ADD_FAILURE() << "pas de fenêtre de recherche";
      return 2;
    }
    EXPECT_EQ(s->EditSomme->Montant(), Currency::DepuisDouble(100));
    EXPECT_TRUE(s->ModeSelect);
    EXPECT_FALSE(s->Revision);
    EXPECT_FALSE(s->Lettrage);
    return s->Valider() ? s->result() : 2;
  };
  Executeur->ParNom["FormRechercheSomme"] = [&](IFormeModale&) {
    TFormRechercheSomme* r = nullptr;
    for (QWidget* w : QApplication::allWidgets())
      if (auto* c = qobject_cast<TFormRechercheSomme*>(w)) r = c;
    if (r == nullptr) return 2;
    trouvees.clear();
    for (const TLigneRechercheSomme& l : r->LignesAffichees()) trouvees.push_back(l.LeCode);
    r->PositionnerSur(choisie);
    r->BitBtnSelection->click();
    return r->result();
  };
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 1);
    f.Grille->setFocus();
    f.Grille->setCurrentCell(0, 0);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    ASSERT_EQ(f.Regles().NbLigneSelect(), 1);
    ASSERT_TRUE(f.BitBtnRecherche->isEnabled());
    QTest::mouseClick(f.BitBtnRecherche, Qt::LeftButton);
    std::sort(trouvees.begin(), trouvees.end());
    EXPECT_EQ(trouvees, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(f.LabelCompte->text(), "C002");
    ASSERT_GE(f.LigneCourante(), 0);
    EXPECT_EQ(f.Regles().Lignes()[static_cast<size_t>(f.LigneCourante())].LE_CODE, 2);
    // Moved to another account: the selection went with the old one.
    EXPECT_EQ(f.Regles().NbLigneSelect(), 0);

    Messages.clear();
    choisie = 3;
    f.Grille->setFocus();
    QTest::keyClick(f.Grille, Qt::Key_Space);
    ASSERT_EQ(f.Regles().Ecart(), Currency::DepuisDouble(100));
    QTest::mouseClick(f.BitBtnRecherche, Qt::LeftButton);
    EXPECT_EQ(Messages, std::vector<std::string>{"Le compte sélectionné n'est pas lettrable !"});
    EXPECT_EQ(f.LabelCompte->text(), "C002");

    TFormSelectionSomme ouverte;
    ouverte.show();
    Messages.clear();
    trouvees.clear();
    QTest::mouseClick(f.BitBtnRecherche, Qt::LeftButton);
    ouverte.hide();
    EXPECT_TRUE(trouvees.empty());
    EXPECT_EQ(Messages, std::vector<std::string>{
                            "Une fenêtre de saisie de contrepartie est déjà ouverte, impossible d'en ouvrir une autre !"});
  });
  f.AfficherFeuille(false);
}

// "Visu écriture..." shows the current line's entry in the entry viewer and reads the lines again after, the cursor
// on the same line; "T&VA encais." on a treasury line of an account under VAT on receipts opens the real VAT
// distribution on that line as a customer receipt, whose validation stores its split.
TEST_F(FenetresLettrage, VisuEcritureEtTVAEncaisseeDepuisLeLettrageManuel) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"445710\", \"08\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES (\"706000\", "
      "\"Ventes\", \"G\", \"E\", \"TN\", \"A1\", FALSE)");
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"E\", CPT_COMPTE_REF = \"706000\" WHERE CPT_CODE = \"C001\"");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, CPT_COL) VALUES (\"512000\", \"Banque\", \"G\", "
      "\"D\", FALSE)");
  Rafraichir(Compta().TableCOMPTE());
  Rafraichir(Compta().TableTVA());
  Ligne(1, "C001", Jour(3, 1), 1000);  // the invoice
  // Its receipt, posted by the entry engine.
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "XB", false, "REG", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  const Currency m = Currency::DepuisEntier(1000);
  ASSERT_EQ(g._AjouterLigne(15, "P1", "", "Banque", m, Currency(), "512000", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(15, "P1", "", "Règlement", Currency(), m, "C001", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  const int32_t recu = g.LLignes(1).LE_CODE, ecriture = g.GetEcriture().ECR_CODE;
  TFormLettrageManu f;
  f.CptCode = "C001";
  int vues = 0, reparties = 0;
  Executeur->ParNom["FormVisuEcr"] = [&](IFormeModale&) {
    ++vues;
    TFormVisuEcr& v = FormVisuEcr();
    EXPECT_EQ(v.EcrCode(), ecriture);
    EXPECT_EQ(v.LeCode(), recu);
    EXPECT_EQ(v.Journal(), "XB");
    EXPECT_EQ(v.QueryLIGNE_ECRITURE.RecordCount(), 2);
    EXPECT_FALSE(v.Gestion());
    // Changed from the viewer: the lettering shows it after.
    Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LIB = \"Corrigé\" WHERE LE_CODE = %d", recu));
    return 1;
  };
  Executeur->ParNom["FormTVARepartEncais"] = [&](IFormeModale& F) {
    ++reparties;
    test::QuandModal([](QWidget* W) {
      auto* r = qobject_cast<TFormTVARepartEncais*>(W);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->StaticTextCompte->text(), "C001 - Compte C001");
      ASSERT_EQ(r->Lignes().size(), 1u);
      ASSERT_EQ(r->Lignes()[0].MtTVA, Currency::DepuisDouble(166.67));
      QTest::keyClick(r->DBGridRepart, Qt::Key_Plus);
    });
    return F.ExecuterModal();
  };
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 2);
    f.Grille->setCurrentCell(0, 0);
    EXPECT_FALSE(f.BitBtnTVA->isHidden());
    // The invoice's line is not of a treasury journal.
    EXPECT_FALSE(f.BitBtnTVA->isEnabled());
    EXPECT_TRUE(f.ActionVisu->isEnabled());
    f.Grille->setCurrentCell(1, 0);
    ASSERT_TRUE(f.BitBtnTVA->isEnabled());
    QTest::mouseClick(f.BitBtnTVA, Qt::LeftButton);
    EXPECT_EQ(reparties, 1);
    EXPECT_EQ(Lignes(Format("SELECT LTE_OP, TVA_CODE, LTE_MT FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = %d", recu)),
              std::vector<std::string>{"A1|TN|1000"});
    ASSERT_EQ(f.LigneCourante(), 1);
    f.ActionVisu->trigger();
    EXPECT_EQ(vues, 1);
    ASSERT_EQ(f.LigneCourante(), 1);
    EXPECT_EQ(f.Regles().Lignes()[1].LE_LIB, "Corrigé");
    EXPECT_EQ(f.Grille->item(1, 4)->text().toStdString(), "Corrigé");
  });
  f.AfficherFeuille(false);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

TEST_F(FenetresLettrage, ContrepartieDeLaSelection) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Parametre("PAR_CONTR_JNL", std::string("OD"));
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Opérations diverses\", 4)");
  Rafraichir(Compta().TableJOURNAL());
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 10), -60);
  TFormLettrageManu f;
  f.CptCode = "C001";
  int appels = 0;
  int32_t nouvelle = 0;
  // The dialog gets the selection's balance on the account, posts it to a miscellaneous account and letters.
  Executeur->ParNom["FormSaisieContrepartie"] = [&](IFormeModale&) {
    ++appels;
    TFormSaisieContrepartie& d = FormSaisieContrepartie();
    EXPECT_EQ(d.FCompte, "C001");
    EXPECT_EQ(d.Montant(), Currency::DepuisDouble(40));
    EXPECT_FALSE(d.Revision);
    EXPECT_FALSE(d.Reinitialisation);
    EXPECT_TRUE(d.ListeLE_CODEContre.empty());
    EXPECT_EQ(d.DictionaryLCodeDateALet, (TDictionnaireLeCodeDateLet{{1, Jour(3, 1)}, {2, Jour(3, 10)}}));
    EXPECT_EQ(d.DateContr(), DateLettrageLignes(d.DictionaryLCodeDateALet));
    d.show();
    EXPECT_TRUE(d.CheckBoxLettrage->isChecked());
    EXPECT_EQ(d.EditMonnaieDebit->Montant(), Currency::DepuisDouble(40));
    d.EditJournal->setText("OD");
    d.EditCompte->setText("658000");
    d.BitBtnValiderClick();
    EXPECT_FALSE(d.isVisible()) << d.LabelMessage->text().toStdString();
    nouvelle = d.LECode;
    return d.result();
  };
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 2);
    f.Grille->setFocus();
    f.Grille->setCurrentCell(0, 0);
    // Nothing selected on an unlettered row: nothing to balance.
    EXPECT_FALSE(f.BitBtnContrepartie->isEnabled());
    Messages.clear();
    QTest::keyClick(f.Grille, Qt::Key_F9);
    EXPECT_EQ(Messages, std::vector<std::string>{"Vous devez sélectionner des écritures pour effectuer une contrepartie !"});
    EXPECT_EQ(appels, 0);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    ASSERT_TRUE(f.BitBtnContrepartie->isEnabled());
    EXPECT_TRUE(f.ActionContrepartie->isEnabled());
    QTest::keyClick(f.Grille, Qt::Key_F9);
    EXPECT_EQ(appels, 1);
    // Lettered with the new line: nothing is left to letter on the account.
    EXPECT_EQ(f.Grille->rowCount(), 0);
    EXPECT_EQ(f.Regles().NbLigneSelect(), 0);
  });
  f.AfficherFeuille(false);
  ASSERT_GT(nouvelle, 0);
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE LE_CODE = %d", nouvelle)),
            std::vector<std::string>{"C001|40"});
  EXPECT_FALSE(Code(1).empty());
  EXPECT_EQ(Code(2), Code(1));
  EXPECT_EQ(Code(nouvelle), Code(1));
}

TEST_F(FenetresLettrage, ContrepartieDUnGroupePartiel) {
  // With nothing selected on a partially lettered row: the whole group selected after the question.
  Parametre("PAR_LET_PARTIEL", std::string("O"));
  Ligne(1, "C001", Jour(3, 1), 100, "A", true);
  Ligne(2, "C001", Jour(3, 2), -60, "A", true);
  Ligne(3, "C001", Jour(3, 3), -10);
  TFormLettrageManu f;
  f.CptCode = "C001";
  std::vector<std::string> questions;
  bool reponse = false;
  f.Confirmer = [&](const std::string& Q) {
    questions.push_back(Q);
    return reponse;
  };
  Currency montant;
  Executeur->ParNom["FormSaisieContrepartie"] = [&](IFormeModale&) {
    montant = FormSaisieContrepartie().Montant();
    return 2;
  };
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 3);
    f.Grille->setFocus();
    f.Grille->setCurrentCell(0, 0);
    ASSERT_TRUE(f.BitBtnContrepartie->isEnabled());
    QTest::mouseClick(f.BitBtnContrepartie, Qt::LeftButton);
    // No: the selection as it was, no dialog.
    EXPECT_EQ(f.Regles().NbLigneSelect(), 0);
    EXPECT_EQ(montant, Currency());
    reponse = true;
    QTest::mouseClick(f.BitBtnContrepartie, Qt::LeftButton);
    EXPECT_EQ(montant, Currency::DepuisDouble(40));
    // Cancelled: the group stays selected, the lines are not read again.
    EXPECT_EQ(f.Regles().NbLigneSelect(), 2);
    EXPECT_EQ(f.Regles().TypeLettrage(), tlLettrage);
    // A counterpart window already on screen: no second one.
    FormSaisieContrepartie().show();
    Messages.clear();
    montant = Currency();
    QTest::mouseClick(f.BitBtnContrepartie, Qt::LeftButton);
    FormSaisieContrepartie().hide();
    EXPECT_EQ(montant, Currency());
    EXPECT_EQ(Messages, std::vector<std::string>{
                            "Une fenêtre de saisie de contrepartie est déjà ouverte, impossible d'en ouvrir une autre !"});
  });
  f.AfficherFeuille(false);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0], "Vous allez sélectionner tous les lignes du lettrage partiel \"A\" afin de calculer la "
                          "contrepartie.\r\n\r\nEtes-vous sûr ?");
}

TEST_F(FenetresLettrage, LettrageManuelAvecAffectationDeLaTVA) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"E\" WHERE CPT_CODE = \"C001\"");
  Ligne(1, "C001", Jour(3, 1), 100);                         // the invoice
  Ligne(2, "C001", Jour(3, 9), -100, "", false, "XB");       // its receipt
  TFormLettrageManu f;
  f.CptCode = "C001";
  // Without the distribution the box stays off; the split by hand is shown for this account, not offered.
  Modal(f, [&] {
    EXPECT_FALSE(f.CheckBoxTVA->isEnabled());
    EXPECT_FALSE(f.BitBtnTVA->isHidden());
    EXPECT_FALSE(f.BitBtnTVA->isEnabled());
    Parametre("PAR_SAISIE_ENC_CLIENT", false);
    f.ChangerCompte();
    EXPECT_TRUE(f.BitBtnTVA->isHidden());
    Parametre("PAR_SAISIE_ENC_CLIENT", true);
  });
  f.AfficherFeuille(false);
  auto repartition = std::make_shared<TRepartitionTest>();
  DefinirRepartitionTVAEncDec(repartition);
  Modal(f, [&] {
    ASSERT_TRUE(f.CheckBoxTVA->isEnabled());
    f.CheckBoxTVA->setChecked(true);
    QTest::mouseClick(f.BitBtnSelecTous, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnLettrer, Qt::LeftButton);
  });
  f.AfficherFeuille(false);
  EXPECT_EQ(Code(2), "A");
  ASSERT_EQ(repartition->Appels.size(), 3u);
  EXPECT_EQ(repartition->Appels.front(), "debut");
  EXPECT_EQ(repartition->Appels[1].substr(0, 6), "2|1|E|");
  EXPECT_EQ(repartition->Appels.back(), "fin");
}

TEST_F(FenetresLettrage, LettrageAutomatiqueDepuisLeLettrageManuel) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Ligne(1, "C002", Jour(3, 1), 100);
  Ligne(2, "C002", Jour(3, 2), 50);
  Ligne(3, "C002", Jour(3, 3), -100);
  Ligne(4, "C003", Jour(3, 1), 10);
  Ligne(5, "C003", Jour(3, 2), -10);
  Droits({"CLEA"});
  TFormLettrageManu& f = FormLettrageManu();
  EXPECT_EQ(&f, &FormLettrageManu());
  f.CptCode = "C002";
  // The program's one automatic window, preset on the manual window's account: sums by pairs on it alone.
  Executeur->ParNom["FormLettrageAuto"] = [&](IFormeModale&) {
    TFormLettrageAuto& a = FormLettrageAuto();
    EXPECT_TRUE(a.RadioGroupType[2]->isChecked());
    EXPECT_TRUE(a.Groupes[0].Case->isChecked());
    EXPECT_FALSE(a.Groupes[1].Case->isChecked());
    EXPECT_EQ(a.Groupes[0].De->text(), "C002");
    EXPECT_EQ(a.Groupes[0].A->text(), "C002");
    a.EditMonnaieSeuil->SetMontant(Currency());
    a.Executer();
    return a.result() == QDialog::Accepted ? 1 : 2;
  };
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 3);
    ASSERT_TRUE(f.BitBtnLettrageAuto->isEnabled());
    QTest::mouseClick(f.BitBtnLettrageAuto, Qt::LeftButton);
    // Read again: the pair is gone, the line left alone stays.
    ASSERT_EQ(f.Grille->rowCount(), 1);
    EXPECT_EQ(f.Regles().Lignes()[0].LE_CODE, 2);
  });
  f.AfficherFeuille(false);
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(3), "A");
  EXPECT_EQ(Code(4), "");
}

TEST_F(FenetresLettrage, LignesDUneEcritureEnCoursDeSaisie) {
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  Ligne(1, "C001", Jour(3, 1), 100);
  // The entry being keyed in the grid entry form: its line on the account comes after the stored ones, with one
  // pair of amounts for both columns, and is lettered through the form's generator.
  TGenererEcritureLocale generateur;
  ASSERT_EQ(generateur.InitEcriture(2024, 3, 'E', "XB", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(generateur._AjouterLigne(5, "P1", "", "Règlement", Currency(), Currency::DepuisDouble(100), "C001", "", 1, 0, 'R',
                                     Currency(), "", "", "", false, Currency(), "", ""),
            eeOk);
  const int32_t local = generateur.LLignes(0).LE_CODE;
  ASSERT_LT(local, 1);
  TFormLettrageManu f;
  f.CptCode = "C001";
  f.GenEcritureLocal = &generateur;
  Modal(f, [&] {
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(f.Regles().Lignes()[1].LE_CODE, local);
    EXPECT_EQ(f.Regles().Lignes()[1].LE_CRE_PIV, Currency::DepuisDouble(100));
    EXPECT_EQ(f.Regles().Lignes()[1].MT_ORG(), Currency::DepuisDouble(100));
    QTest::mouseClick(f.BitBtnSelecTous, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnLettrer, Qt::LeftButton);
    EXPECT_EQ(f.Grille->rowCount(), 0);
  });
  f.AfficherFeuille(true);
  // Nothing is stored before the entry is: the stored line waits for the generator's lettering.
  EXPECT_EQ(Code(1), "");
}

TEST_F(FenetresLettrage, AbregesDuFormulaireDeSaisieParF5) {
  ParametreCabinet("CAB_LA3", Variant(std::string("Loyer ")));
  Sql("UPDATE JOURNAL SET JNL_CF2 = \"512100\" WHERE JNL_CODE = \"XB\"");
  Rafraichir(Compta().TableJOURNAL());
  const auto rappel = [](TFormSaisieEcr& F) { return F.findChild<TFormLibAbrgCptFrq*>(); };
  {
    // Not installed: the button stays disabled and F5 opens nothing.
    TFormSaisieEcr f;
    f.PreparerOuverture(-1, -1);
    f.show();
    EXPECT_FALSE(f.BitBtnAbrev->isEnabled());
    QTest::keyClick(f.EditJournal, Qt::Key_F5);
    EXPECT_EQ(rappel(f), nullptr);
  }
  InstallerAbregesSaisieQt();
  {
    TFormSaisieEcr f;
    f.PreparerOuverture(-1, -1);
    f.show();
    ASSERT_TRUE(f.BitBtnAbrev->isEnabled());
    QTest::keyClicks(f.EditJournal, "XB");
    QTest::keyClick(f.EditJournal, Qt::Key_Return);
    QTest::keyClick(f.EditJournal, Qt::Key_F5);
    TFormLibAbrgCptFrq* r = rappel(f);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->DBTextLA[3]->text().toStdString(), "Loyer ");
    EXPECT_EQ(r->DBTextCF[2]->text().toStdString(), "512100");
    // F5 again hides it, the button shows it back.
    QTest::keyClick(f.ComboBoxMois, Qt::Key_F5);
    EXPECT_FALSE(r->isVisible());
    QTest::mouseClick(f.BitBtnAbrev, Qt::LeftButton);
    EXPECT_TRUE(r->isVisible());
  }
  // The form gone, its reminder went with it; the next form makes another.
  {
    TFormSaisieEcr f;
    f.PreparerOuverture(-1, -1);
    f.show();
    QTest::keyClick(f.EditJournal, Qt::Key_F5);
    ASSERT_NE(rappel(f), nullptr);
    EXPECT_TRUE(rappel(f)->isVisible());
  }
  DefinirAbregesSaisie(nullptr);
  DefinirFenetresSaisie(nullptr);
  TModifCompte::DefinirFenetreCompte(nullptr);
}

}  // namespace
}  // namespace kel
