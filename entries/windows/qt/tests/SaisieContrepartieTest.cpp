// The counterpart entry dialog offscreen on a real dossier: an amount balanced on a counterpart account to "+"
// and read back from the base, the journal offered to the dossier's settings, the accounts remembered by sign
// for the next call, an unknown journal refused, the lettering of the caller's line with the new one, and the
// lettering refusals; the net/VAT split of a discount account.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/windows/SaisieContrepartie.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "entries/windows/qt/F_SaisieContrepartie.h"
#include "data/U_KELTable.h"
#include "entries/windows/MasquesSaisie.h"
#include "entries/windows/qt/F_ChoixMasques.h"
#include "entries/windows/qt/F_SaisieChampsLibres.h"
#include "entries/windows/qt/F_SaisieReglement.h"
#include "entries/windows/qt/F_VisuEcrHistorique.h"

#include <QClipboard>
#include "foundation/Conversions.h"
#include "foundation/KELNombres.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "entries/windows/qt/tests/PixelsTeinte.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TKELCreerFiches.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "vat/qt/F_ChoixDateEcrTVA.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

Currency Eur(int64_t v) { return Currency::DepuisEntier(v); }

TEST(VentilationContrepartie, NetEtTVA) {
  Currency ht, tva;
  VentilerTVAContrepartie(Eur(-120), Eur(20), ht, tva);
  EXPECT_EQ(ht, Eur(100));
  EXPECT_EQ(tva, Eur(20));
  VentilerTVAContrepartie(Currency::DepuisDouble(10), Currency::DepuisDouble(5.5), ht, tva);
  EXPECT_EQ(ht, Currency::DepuisDouble(9.48));
  EXPECT_EQ(tva, Currency::DepuisDouble(0.52));
  VentilerTVAContrepartie(Eur(50), Currency(), ht, tva);
  EXPECT_EQ(ht, Eur(50));
  EXPECT_EQ(tva, Currency());
  EXPECT_TRUE(EstCompteRacineEscompte("665000", {"765", "665"}));
  EXPECT_FALSE(EstCompteRacineEscompte("606000", {"765", "665"}));
  EXPECT_FALSE(EstCompteRacineEscompte("665000", {""}));
}

class SaisieContrepartie : public TDossierOuvertTest {
protected:
  SaisieContrepartie() {
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('OD', 'Opérations diverses', 4, 'P')");
    const char* comptes[][3] = {{"411000", "C", "Clients"}, {"658000", "G", "Charges diverses"},
                                {"758000", "G", "Produits divers"}};
    for (const auto& c : comptes)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL, CPT_LETTRABLE) VALUES ('%s', '%s', '%s', "
                 "FALSE, 'O')",
                 c[0], c[1], c[2]));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~SaisieContrepartie() override { KelMessageDlg::DefinirDialogue(nullptr); }
  template <class F>
  static void Quand(F Action) {
    test::QuandModalDe<TFormSaisieContrepartie>(
        [Action](TFormSaisieContrepartie& f) {
          Action(f);
          if (f.isVisible()) {
            ADD_FAILURE() << "fenêtre restée ouverte: " << f.LabelMessage->text().toStdString();
            f.done(mrCancel);
          }
        },
        [] { ADD_FAILURE() << "fenêtre attendue absente"; });
  }
  // The caller's invoice: its line on 411000, debit 30, to letter with the counterpart's credit; its code.
  int32_t LigneDuDemandeur() {
    TGenererEcriture g;
    const bool ok = g._InitEcriture(2024, 3, 'E', "OD", -1) == eeOk &&
                    g._AjouterLigne(10, "", "", "Facture", Eur(30), Currency(), "411000", "", 1, 0, 'R', Currency(), "",
                                    "", "", false, Currency(), "", "") == eeOk &&
                    g._AjouterLigne(10, "", "", "Facture", Currency(), Eur(30), "758000", "", 1, 0, 'R', Currency(), "",
                                    "", "", false, Currency(), "", "") == eeOk &&
                    g.Valider(true) == eeOk;
    EXPECT_TRUE(ok);
    return ok ? std::stoi(Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = '411000'").at(0)) : 0;
  }
  // The journal chooser "Sélection d'un journal" answered once the timer runs and it opens: each row noted by
  // Ligne, then Code chosen.
  static void RepondreChoixJournal(QTimer& Minuteur, const char* Code, std::vector<std::string>& Lignes,
                                   std::function<std::string(TMemTable&)> Ligne) {
    QObject::connect(&Minuteur, &QTimer::timeout, [&Minuteur, Code, &Lignes, Ligne] {
      auto* c = qobject_cast<TFormChoixEnreg*>(QApplication::activeModalWidget());
      if (!c) return;
      Minuteur.stop();
      EXPECT_EQ(c->windowTitle().toStdString(), "Sélection d'un journal");
      TMemTable& t = *c->DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) Lignes.push_back(Ligne(t));
      EXPECT_TRUE(t.Locate("JNL_CODE", {Variant(std::string(Code))}, 0));
      QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
    });
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(SaisieContrepartie, EcartPosteAuPlusEtComptesRetenus) {
  // Made once and kept by the form factory, which frees it.
  TFormSaisieContrepartie& f = FormSaisieContrepartie();
  EXPECT_EQ(&FormSaisieContrepartie(), &f);
  f.FCompte = "411000";
  f.SetMontant(Eur(30));
  f.SetDateContr(EncodeDate(2024, 3, 14));
  f.LibelleContrepartie = "Ecart de règlement";
  Quand([](TFormSaisieContrepartie& d) {
    EXPECT_EQ(d.EditMonnaieDebit->Montant(), Eur(30));
    EXPECT_EQ(d.EditLibelle->text().toStdString(), "Ecart de règlement");
    EXPECT_FALSE(d.EditListeTVACode->isVisible());  // no discount root: no VAT column
    d.EditJournal->setText("OD");
    d.EditCompte->setText("658000");
    d.EditPiece->setFocus();
    QTest::keyClick(d.EditPiece, Qt::Key_Plus);
  });
  ASSERT_TRUE(f.AfficherFeuille(tacAucun));
  EXPECT_GT(f.EcrCode, 0);
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d "
                          "ORDER BY LE_ORDRE",
                          f.EcrCode)),
            (std::vector<std::string>{"658000|30|0|Ecart de règlement", "411000|0|30|Ecart de règlement"}));
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", f.LECode)),
            std::vector<std::string>{"411000"});
  // The miscellaneous journal was offered to the dossier's settings, and kept.
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0].substr(0, 40), "Voulez-vous enregistrer le code du journ");
  EXPECT_EQ(JournalContrepartieDossier(), "OD");

  // Kept accounts: the same sign proposes the account used, the other sign the dossier's.
  f.Reinitialisation = false;
  f.SetMontant(Eur(10));
  Quand([](TFormSaisieContrepartie& d) {
    EXPECT_EQ(d.EditCompte->text().toStdString(), "658000");
    d.done(mrCancel);
  });
  EXPECT_FALSE(f.AfficherFeuille(tacAucun));
  f.SetMontant(Eur(-10));
  Quand([](TFormSaisieContrepartie& d) {
    EXPECT_EQ(d.EditMonnaieCredit->Montant(), Eur(10));
    EXPECT_EQ(d.EditCompte->text().toStdString(), "");
    EXPECT_EQ(d.EditJournal->text().toStdString(), "OD");
    d.done(mrCancel);
  });
  f.AfficherFeuille(tacAucun);
  CreerFiches().DetruireFiches();
}

// A counterpart on an analytic account without automatic key: its split is asked on the analytic entry window.
TEST_F(SaisieContrepartie, AnalytiqueDemandeePourLaContrepartie) {
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Sql("UPDATE COMPTE SET CPT_ANA = 'O' WHERE CPT_CODE = '658000'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  std::vector<std::string> ouvertures;
  TGenererEcriture::DefinirFenetreSaisieAna([&](IGenererEcriture& G, int32_t Index, int32_t) {
    ouvertures.push_back(G.LLignes(Index).CPT_CODE);
    G.AjouterAnalytique(Index, "W", "", "", "", Eur(30), Currency(), false, Currency(), Currency());
  });
  struct TSansFenetre {
    ~TSansFenetre() { TGenererEcriture::DefinirFenetreSaisieAna({}); }
  } sansFenetre;
  TFormSaisieContrepartie& f = FormSaisieContrepartie();
  f.FCompte = "411000";
  f.SetMontant(Eur(30));
  f.SetDateContr(EncodeDate(2024, 3, 14));
  Quand([](TFormSaisieContrepartie& d) {
    d.EditJournal->setText("OD");
    d.EditCompte->setText("658000");
    d.BitBtnValiderClick();
  });
  ASSERT_TRUE(f.AfficherFeuille(tacAucun));
  EXPECT_EQ(ouvertures, std::vector<std::string>{"658000"});
  EXPECT_EQ(Lignes(Format("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE INNER JOIN LIGNE_ECRITURE ON ANALYTIQUE.LE_CODE = "
                          "LIGNE_ECRITURE.LE_CODE WHERE ECR_CODE = %d",
                          f.EcrCode)),
            std::vector<std::string>{"W|30"});
  CreerFiches().DetruireFiches();
}

TEST_F(SaisieContrepartie, JournalInexistantEtLettrageDeLaLigneDuDemandeur) {
  const int32_t ligne = LigneDuDemandeur();
  ASSERT_GT(ligne, 0);

  TFormSaisieContrepartie f;
  f.FCompte = "411000";
  f.SetMontant(Eur(-30));
  f.SetDateContr(EncodeDate(2024, 3, 14));
  f.ListeLE_CODEContre = {ligne};
  f.DictionaryLCodeDateALet = {{ligne, EncodeDate(2024, 3, 10)}};
  Quand([](TFormSaisieContrepartie& d) {
    EXPECT_TRUE(d.CheckBoxLettrage->isVisible());
    EXPECT_TRUE(d.CheckBoxLettrage->isChecked());  // the account is letterable
    d.EditJournal->setText("ZZ");
    d.EditCompte->setText("758000");
    d.BitBtnValiderClick();
    EXPECT_EQ(d.LabelMessage->text().toStdString(), "Journal inexistant !");
    ASSERT_TRUE(d.isVisible());
    d.EditJournal->setText("OD");
    d.BitBtnValiderClick();
  });
  ASSERT_TRUE(f.AfficherFeuille(tacLettManu));
  const std::vector<std::string> lettres =
      Lignes(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE IN (%d, %d)", ligne, f.LECode));
  ASSERT_EQ(lettres.size(), 2u);
  EXPECT_FALSE(lettres[0].empty());
  EXPECT_EQ(lettres[0], lettres[1]);
  EXPECT_TRUE(f.ListeLE_CODEContre.empty());

  // That line is lettered now: a second lettering of it is refused, and so is a total that differs.
  const TControleLettrageContrepartie deja =
      ControlerLettrageContrepartie(Eur(-30), Currency(), Currency(), Eur(30), Currency(), {ligne}, false);
  EXPECT_FALSE(deja.Accepte);
  EXPECT_EQ(deja.Erreurs, std::vector<std::string>{"Une ligne sélectionnée a déjà été lettrée."});
  const TControleLettrageContrepartie ecart =
      ControlerLettrageContrepartie(Eur(-30), Currency(), Currency(), Eur(20), Currency(), {}, false);
  EXPECT_EQ(ecart.Erreurs, std::vector<std::string>{"Le total sélectionné est différent du total saisie."});
  EXPECT_TRUE(ControlerLettrageContrepartie(Eur(-30), Currency(), Currency(), Eur(20), Currency(), {}, true).Partiel);
}

// An account closed to entry refused by the entry check before anything is posted; "*" completing the account
// and taking its label, and not typed in the piece.
TEST_F(SaisieContrepartie, CompteInterditRefuseEtEtoileCompleteLeCompte) {
  Sql("UPDATE COMPTE SET CPT_INTERDIT_SAISIE = TRUE WHERE CPT_CODE = '658000'");
  Parametre("PAR_LONG_CPT", 6);
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TFormSaisieContrepartie f;
  f.FCompte = "411000";
  f.SetMontant(Eur(30));
  f.SetDateContr(EncodeDate(2024, 3, 14));
  Quand([this](TFormSaisieContrepartie& d) {
    d.EditJournal->setText("OD");
    d.EditCompte->setText("658000");
    d.BitBtnValiderClick();
    ASSERT_TRUE(d.isVisible());
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), "La saisie sur ce compte est interdite !");
    EXPECT_TRUE(Lignes("SELECT ECR_CODE FROM ECRITURE").empty());
    d.EditCompte->clear();
    d.EditCompte->setFocus();
    QTest::keyClicks(d.EditCompte, "758");
    QTest::keyClick(d.EditCompte, '*');
    EXPECT_EQ(d.EditCompte->text().toStdString(), "758000");
    EXPECT_EQ(d.EditLibelle->text().toStdString(), "Produits divers");
    EXPECT_NE(QApplication::focusWidget(), d.EditCompte);
    d.EditPiece->setFocus();
    QTest::keyClicks(d.EditPiece, "A*7");
    EXPECT_EQ(d.EditPiece->text().toStdString(), "A7");
    QTest::keyClick(d.EditPiece, Qt::Key_Plus);
  });
  ASSERT_TRUE(f.AfficherFeuille(tacAucun));
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_PIECE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d "
                          "ORDER BY LE_ORDRE",
                          f.EcrCode)),
            (std::vector<std::string>{"758000|30|0|A7", "411000|0|30|A7"}));
}

// The journal chooser lists every journal with its last period keyed and its lock date; F6 in the account edit
// lists the accounts that are not collective; the ones chosen are taken.
TEST_F(SaisieContrepartie, JournalEtCompteChoisisDansLesListes) {
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024, JNL_DATE_BLOQ = DATESERIAL(2024, 1, 31) WHERE "
      "JNL_CODE = 'OD'");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('AC', 'Achats', 1, 'P')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES ('401000', 'G', 'Fournisseurs', TRUE)");
  std::vector<std::string> comptes;
  QTimer choixCompte;
  QObject::connect(&choixCompte, &QTimer::timeout, [&] {
    auto* c = qobject_cast<TFormChoixEnreg*>(QApplication::activeModalWidget());
    if (!c) return;
    choixCompte.stop();
    TMemTable& t = *c->DataSetGrille();
    for (t.First(); !t.Eof(); t.Next()) comptes.push_back(t.FieldByName("CPT_CODE").AsString());
    EXPECT_TRUE(t.Locate("CPT_CODE", {Variant("758000")}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  TFormSaisieContrepartie f;
  f.FCompte = "411000";
  f.SetMontant(Eur(30));
  f.SetDateContr(EncodeDate(2024, 3, 14));
  std::vector<std::string> lignes;
  QTimer choix;
  RepondreChoixJournal(choix, "OD", lignes, [](TMemTable& t) {
    EXPECT_EQ(t.FieldByName("JNL_DER_SAISIE").DisplayLabel(), "Dernière saisie");
    return t.FieldByName("JNL_CODE").AsString() + "|" + t.FieldByName("JNL_DER_SAISIE").AsString() + "|" +
           t.FieldByName("JNL_BLOQUE").AsString();
  });
  Quand([&](TFormSaisieContrepartie& d) {
    d.EditJournal->clear();
    choix.start(10);
    QTest::mouseClick(d.BoutonChoixJournal, Qt::LeftButton);
    choix.stop();
    EXPECT_EQ(d.EditJournal->text().toStdString(), "OD");
    EXPECT_EQ(d.LabelJournal->text().toStdString(), "Opérations diverses");
    d.EditCompte->clear();
    choixCompte.start(10);
    QTest::keyClick(d.EditCompte, Qt::Key_F6);
    choixCompte.stop();
    EXPECT_EQ(d.EditCompte->text().toStdString(), "758000");
    d.done(mrCancel);
  });
  EXPECT_FALSE(f.AfficherFeuille(tacAucun));
  EXPECT_EQ(lignes, (std::vector<std::string>{"AC||", "OD|03/2024|31/01/2024"}));
  EXPECT_EQ(comptes, (std::vector<std::string>{"411000", "658000", "758000"}));
}

// A counterpart on a charge account that bears a free field: the field is asked for that line only and stored
// with it.
TEST_F(SaisieContrepartie, ChampLibreDemandeEtEnregistreAvecLaContrepartie) {
  Sql("DELETE FROM PARAMETRE_SAISIE");
  Sql("INSERT INTO PARAMETRE_SAISIE (PS_CHAMP_LIBRE1_GESTION, PS_CHAMP_LIBRE1_NOM, PS_CHAMP_LIBRE1_NATURE, "
      "PS_CHAMP_LIBRE1_TYPE_CPT, PS_CHAMP_LIBRE1_NAT_JNX) VALUES ('O', 'Chantier', 'T', 'C', 'T')");
  Sql("UPDATE COMPTE SET CPT_CH_LIBRE1 = TRUE WHERE CPT_CODE IN ('658000', '411000')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TablePARAMETRE_SAISIE()});
  TFormSaisieContrepartie f;
  f.FCompte = "411000";
  f.SetMontant(Eur(30));
  f.SetDateContr(EncodeDate(2024, 3, 14));
  std::vector<std::string> comptes;
  // Each free-field dialog opened is answered; the timer dies with the test.
  QTimer minuteur;
  QObject::connect(&minuteur, &QTimer::timeout, [&] {
    if (auto* c = qobject_cast<TFormSaisieChampsLibres*>(QApplication::activeModalWidget())) {
      comptes.push_back(c->windowTitle().toStdString());
      c->Edit1->setText("Lot A");
      c->BitBtnValider->click();
    }
  });
  Quand([&](TFormSaisieContrepartie& d) {
    d.EditJournal->setText("OD");
    d.EditCompte->setText("658000");
    minuteur.start(10);
    d.BitBtnValiderClick();
    minuteur.stop();
    comptes.push_back("fin");
  });
  ASSERT_TRUE(f.AfficherFeuille(tacAucun));
  EXPECT_EQ(comptes, (std::vector<std::string>{"Compte : 658000", "fin"}));
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE",
                          f.EcrCode)),
            (std::vector<std::string>{"658000|Lot A", "411000|"}));
}

// A document linked in the dialog goes, once the entry is posted, on the entry in a piece-mode journal and on the
// balancing line otherwise; the next use, without a document, links nothing.
TEST_F(SaisieContrepartie, DocumentLieALEcritureOuALaLigne) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('OB', 'Diverses en bordereau', 4, 'B')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  TFormSaisieContrepartie f;
  EXPECT_EQ(f.BoutonGED->FctCode, "CSAI");
  const struct { const char* Journal; int32_t Document; const char* Ecriture; const char* Ligne; } cas[] = {
      {"OD", 42, "GED;42", ""}, {"OB", 43, "", "GED;43"}, {"OD", -1, "", ""}};
  for (const auto& c : cas) {
    f.FCompte = "411000";
    f.SetMontant(Eur(30));
    f.SetDateContr(EncodeDate(2024, 3, 14));
    Quand([&](TFormSaisieContrepartie& d) {
      d.EditJournal->setText(c.Journal);
      d.EditCompte->setText("658000");
      if (c.Document >= 0) d.BoutonGED->SurApresLierDoc(c.Document);
      d.BitBtnValiderClick();
    });
    ASSERT_TRUE(f.AfficherFeuille(tacAucun)) << c.Journal;
    EXPECT_EQ(Lignes(Format("SELECT ECR_GED FROM ECRITURE WHERE ECR_CODE = %d", f.EcrCode)),
              std::vector<std::string>{c.Ecriture}) << c.Journal << c.Document;
    EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_GED FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", f.EcrCode)),
              (std::vector<std::string>{"658000|", std::string("411000|") + c.Ligne})) << c.Journal << c.Document;
  }
}

// A caller's generator that keeps the lettering it is given.
class TGenerateurDemandeur : public TGenererEcriture {
public:
  std::string AjouterLettrage(const std::string& Compte, const TDictionnaireLeCodeDateLet& ListeLeCode,
                              const std::string& CodeLettrage, bool LettragePartiel) override {
    ++Appels;
    CompteLettre = Compte;
    LignesLettrees = ListeLeCode;
    Partiel = LettragePartiel || !CodeLettrage.empty();
    return CodeLettrage;
  }
  int Appels = 0;
  std::string CompteLettre;
  TDictionnaireLeCodeDateLet LignesLettrees;
  bool Partiel = false;
};

// The caller's line lettered with the new one: a typed total that differs is refused in the errors window, the
// entry posted all the same; with the caller's own generator the lettering goes there, not into the base.
TEST_F(SaisieContrepartie, LettrageRefuseDansLaListeDErreursPuisConfieAuGenerateurDuDemandeur) {
  const int32_t ligne = LigneDuDemandeur();
  ASSERT_GT(ligne, 0);
  const std::string lettres = "SELECT LE_LET FROM LIGNE_ECRITURE WHERE CPT_CODE = '411000' ORDER BY LE_CODE";

  TFormSaisieContrepartie f;
  f.FCompte = "411000";
  f.SetMontant(Eur(-30));
  f.SetDateContr(EncodeDate(2024, 3, 14));
  f.ListeLE_CODEContre = {ligne};
  f.DictionaryLCodeDateALet = {{ligne, EncodeDate(2024, 3, 10)}};
  std::string titre;
  std::vector<std::string> erreurs;
  Quand([&](TFormSaisieContrepartie& d) {
    d.EditJournal->setText("OD");
    d.EditCompte->setText("758000");
    d.EditMonnaieCredit->SetMontant(Eur(20));
    test::QuandModalDe<TFormErreurs>([&](TFormErreurs& e) {
      titre = e.windowTitle().toStdString();
      erreurs = e.Liste().Lignes();
      e.done(mrOk);
    });
    d.BitBtnValiderClick();
  });
  ASSERT_TRUE(f.AfficherFeuille(tacLettManu));
  EXPECT_EQ(titre, "Lettrage non effectué");
  EXPECT_EQ(erreurs, std::vector<std::string>{"Le total sélectionné est différent du total saisie."});
  EXPECT_EQ(Lignes(lettres), (std::vector<std::string>{"", ""}));

  auto local = std::make_shared<TGenerateurDemandeur>();
  f.GenEcritureLocal = local;
  f.SetMontant(Eur(-30));
  f.ListeLE_CODEContre = {ligne};
  f.DictionaryLCodeDateALet = {{ligne, EncodeDate(2024, 3, 10)}};
  Quand([](TFormSaisieContrepartie& d) {
    d.EditJournal->setText("OD");
    d.EditCompte->setText("758000");
    d.BitBtnValiderClick();
  });
  ASSERT_TRUE(f.AfficherFeuille(tacLettManu));
  EXPECT_EQ(Lignes(lettres), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(local->Appels, 1);
  EXPECT_EQ(local->CompteLettre, "411000");
  EXPECT_FALSE(local->Partiel);
  const TDictionnaireLeCodeDateLet attendues = {{ligne, EncodeDate(2024, 3, 10)}, {f.LECode, EncodeDate(2024, 3, 14)}};
  EXPECT_EQ(local->LignesLettrees, attendues);
  // The caller sees the new line beside its own.
  EXPECT_EQ(f.DictionaryLCodeDateALet, attendues);
  EXPECT_TRUE(f.LettrePartielLocal.empty());
}

// A discount account of the revision's roots: the VAT code chosen by F9 in the VAT chooser splits the amount
// into net and VAT, the VAT on the code's collected-VAT account, and the three lines are posted.
class SaisieContrepartieEscompte : public TDossierOuvertMagasinTest {
protected:
  SaisieContrepartieEscompte() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    const auto sql = [](const std::string& Requete, const char* Alias) { KELBdd::ExecuterSQL(Alias, Requete); };
    sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('OD', 'Opérations diverses', 4, 'P')",
        "DB_D_COMPTA");
    for (const char* c : {"411000", "665000", "445710", "445660"})
      sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES ('%s', '%s', 'Compte %s', FALSE)", c,
                 c[0] == '4' && c[1] == '1' ? "C" : "G", c),
          "DB_D_COMPTA");
    sql("DELETE FROM TVA", "DB_D_COMPTA");
    sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES ('T20', 'TVA 20', "
        "20, '445660', '445710')",
        "DB_D_COMPTA");
    sql("INSERT INTO PARAM_TVA (TP_CPT_A_PAYER, TP_RAC_INV6) VALUES ('', '665\r\n765')", "DB_D_REVISION");
    sql("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES ('RGUI', 'Révision')", "DB_C_COMMUN");  // installed
    TDataModuleBDDCompta& c = DataModuleBDDCompta();
    KELBdd::RafraichirTables({c.TableCOMPTE(), c.TableJOURNAL(), c.TableTVA()});
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~SaisieContrepartieEscompte() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrNo);
};

TEST_P(SaisieContrepartieEscompte, CodeTVAChoisiParF9VentileLEscompte) {
  ASSERT_TRUE(Ouvert());
  TFormSaisieContrepartie f;
  f.FCompte = "411000";
  f.SetMontant(Eur(-120));
  f.SetDateContr(EncodeDate(2024, 3, 14));
  bool choisi = false;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieContrepartie*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->EditMonnaieCredit->Montant(), Eur(120));
    d->EditJournal->setText("OD");
    d->EditCompte->setText("665000");
    d->EditCompteExit();  // the account's exit shows the VAT code column
    EXPECT_TRUE(d->EditListeTVACode->isVisible());
    d->EditListeTVACode->setFocus();
    test::QuandModalDe<TFormChoixDateEcrTVA>([&](TFormChoixDateEcrTVA& c) {
      choisi = true;
      c.BitBtnOK->click();
    });
    QTest::keyClick(d->EditListeTVACode, Qt::Key_F9);
    EXPECT_TRUE(choisi);
    EXPECT_EQ(d->EditListeTVACode->Code(), "T20");
    EXPECT_TRUE(d->PanelTVA->isVisible());
    EXPECT_EQ(d->EditCompteTVA->text().toStdString(), "445710");
    EXPECT_EQ(d->EditMonnaieCredit->Montant(), Eur(100));
    EXPECT_EQ(d->EditMonnaieCreditTVA->Montant(), Eur(20));
    d->BitBtnValiderClick();
    if (d->isVisible()) {
      ADD_FAILURE() << d->LabelMessage->text().toStdString();
      d->done(mrCancel);
    }
  });
  ASSERT_TRUE(f.AfficherFeuille(tacAucun));
  EXPECT_EQ(LignesRequete(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE ECR_CODE = %d "
                                 "ORDER BY LE_ORDRE",
                                 f.EcrCode)),
            (std::vector<std::string>{"665000|0|100", "445710|0|20", "411000|120|0"}));
}

// A code kept in the VAT settings but no longer valid at the date is told as such; a VAT account typed over the
// code's own is questioned, Yes puts the code's account back.
TEST_P(SaisieContrepartieEscompte, CodeTVAEchuEtCompteDeTVANonAssocie) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, "
                                     "TVA_DATE_VALIDITE) VALUES ('T07', 'TVA 7', 7, '445660', '445710', '2011-12-31 00:00:00')");
  TFormSaisieContrepartie f;
  f.FCompte = "411000";
  f.SetMontant(Eur(-120));
  f.SetDateContr(EncodeDate(2024, 3, 14));
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieContrepartie*>(w);
    ASSERT_NE(d, nullptr);
    d->EditJournal->setText("OD");
    d->EditCompte->setText("665000");
    d->EditCompteExit();
    ASSERT_TRUE(d->EditListeTVACode->isVisible());
    Reponses->Messages.clear();
    d->EditListeTVACode->SetTexte("T07");
    d->EditListeTVACodeExit();
    EXPECT_EQ(Reponses->Messages,
              std::vector<std::string>{"Ce code de TVA n'est plus valide ! \r\nVérifiez votre paramétrage de TVA !"});
    EXPECT_FALSE(d->PanelTVA->isVisible());
    d->EditListeTVACode->SetCode("T20");
    d->EditListeTVACodeExit();
    ASSERT_TRUE(d->PanelTVA->isVisible());
    ASSERT_EQ(d->EditCompteTVA->text().toStdString(), "445710");
    Reponses->Messages.clear();
    Reponses->Reponses = {mrYes};
    ASSERT_TRUE(test::DonnerFocus(d->EditCompteTVA));
    d->EditCompteTVA->setText("445660");
    d->EditLibelleTVA->setFocus();
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Attention ! le compte de TVA \"445660\" n'est pas associé au "
                                                          "code de TVA \"T20\". \r\nVoulez-vous modifier votre saisie "
                                                          "pour le compte de TVA associé ?"});
    EXPECT_EQ(d->EditCompteTVA->text().toStdString(), "445710");
    d->done(mrCancel);
  });
  EXPECT_FALSE(f.AfficherFeuille(tacAucun));
}

KEL_INSTANCIER_MAGASINS(SaisieContrepartieEscompte);

// The payment of a supplier invoice line through the assistants' preview; the preview abandoned.
class SaisieReglement : public SaisieContrepartie {
protected:
  SaisieReglement() {
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0) VALUES ('BQ', 'Banque', 3, 'B', "
        "'512000')");
    for (const char* c : {"F001", "606100", "512000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL, CPT_LETTRABLE) VALUES ('%s', '%s', 'Compte "
                 "%s', FALSE, 'O')",
                 c, std::string(c) == "F001" ? "F" : "G", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
    TGenererEcriture g;
    EXPECT_EQ(g._InitEcriture(2024, 3, 'E', "OD", -1), eeOk);
    EXPECT_EQ(g._AjouterLigne(5, "FA12", "", "Facture FA12", Currency(), Eur(1200), "F001", "", 1, 0, 'R', Currency(), "",
                              "", "", false, Currency(), "", ""),
              eeOk);
    EXPECT_EQ(g._AjouterLigne(5, "FA12", "", "Facture FA12", Eur(1200), Currency(), "606100", "", 1, 0, 'R', Currency(),
                              "", "", "", false, Currency(), "", ""),
              eeOk);
    EXPECT_EQ(g.Valider(true), eeOk);
    Facture = std::stoi(Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001'").at(0));
  }
  ~SaisieReglement() override { AfficherEditionEcrituresAssistant = nullptr; }
  int32_t Facture = 0;
};

TEST_F(SaisieReglement, PaiementTransfereEtLettre) {
  // The preview transfers the entry (its question answered Yes).
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  TFormSaisieReglement f;
  f.FLECode = Facture;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieReglement*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "Saisie d'un règlement pour le compte \"F001\" d'un montant de \"1 200,00\"");
    EXPECT_FALSE(d->BitBtnValider->isEnabled());
    // A journal that is not a treasury one is refused.
    d->EditJournal->setText("OD");
    EXPECT_FALSE(d->EditJournalExit());
    EXPECT_EQ(Reponses->Messages.back(), "Journal inexistant !");
    // Typed by hand, the bank journal brings its account.
    d->EditJournal->setText("BQ");
    EXPECT_TRUE(d->EditJournalExit());
    EXPECT_EQ(d->LabelJournal->text().toStdString(), "Banque");
    QTest::mouseClick(d->BitBtnValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_TRUE(f.FEcrGenerer);
  const std::vector<std::string> paiement = Lignes(
      "SELECT L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG, L.LE_LET FROM LIGNE_ECRITURE L, ECRITURE E WHERE L.ECR_CODE = "
      "E.ECR_CODE AND E.JNL_CODE = 'BQ' ORDER BY L.LE_ORDRE");
  ASSERT_EQ(paiement.size(), 2u);
  const std::string lettre = Lignes(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d", Facture)).at(0);
  EXPECT_FALSE(lettre.empty());
  EXPECT_EQ(paiement[0], "F001|1200|0|" + lettre);
  EXPECT_EQ(paiement[1], "512000|0|1200|");
}

// The bank journal taken from the chooser of treasury journals; a payment dated after the exercise end letters
// the invoice line and the payment's line with the following year's flag.
// A wait window that notes its title and text and runs the work at once.
class TAttenteNotee : public IFormAttente {
public:
  TAttenteNotee(TAttente& Proprietaire, std::string& Note) : FProprietaire(Proprietaire), FNote(Note) {}
  void AppliquerTitre(const std::string& Titre) override { FNote += Titre + "|"; }
  void AppliquerTexte(const std::string& Texte) override { FNote += Texte + "|"; }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = FProprietaire.LancerTraitement(&FProprietaire); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  std::string& FNote;
  bool FErreur = false;
};

TEST_F(SaisieReglement, JournalChoisiEtPaiementApresLaCloture) {
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  std::string attente;
  TAttente::DefinirFabrique([&](TAttente& A) { return std::make_unique<TAttenteNotee>(A, attente); });
  struct TFin {
    ~TFin() { TAttente::DefinirFabrique(nullptr); }
  } fin;
  TFormSaisieReglement f;
  f.FLECode = Facture;
  std::vector<std::string> offerts;
  QTimer choix;
  RepondreChoixJournal(choix, "BQ", offerts, [](TMemTable& t) { return t.FieldByName("JNL_CODE").AsString(); });
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieReglement*>(w);
    ASSERT_NE(d, nullptr);
    choix.start(10);
    QTest::mouseClick(d->BoutonChoixJournal, Qt::LeftButton);
    choix.stop();
    EXPECT_EQ(d->EditJournal->text().toStdString(), "BQ");
    EXPECT_EQ(d->LabelJournal->text().toStdString(), "Banque");
    EXPECT_TRUE(d->BitBtnValider->isEnabled());
    d->MaskEditDate->SetDate(EncodeDate(2025, 2, 10));
    QTest::mouseClick(d->BitBtnValider, Qt::LeftButton);
    if (d->isVisible()) d->done(mrCancel);
  });
  f.AfficherFeuille();
  EXPECT_EQ(offerts, std::vector<std::string>{"BQ"});  // treasury journals only
  EXPECT_TRUE(f.FEcrGenerer);
  EXPECT_NE(attente.find("Patientez|"), std::string::npos) << attente;  // the generation ran under the wait window
  EXPECT_NE(attente.find("Traitement en cours...|"), std::string::npos) << attente;
  const std::vector<std::string> lettres = Lignes(
      "SELECT L.LE_CODE, L.LE_LET, L.LE_LETP1 FROM LIGNE_ECRITURE L WHERE L.CPT_CODE = 'F001' ORDER BY L.LE_CODE");
  ASSERT_EQ(lettres.size(), 2u);
  const std::string lettre = Lignes(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d", Facture)).at(0);
  EXPECT_FALSE(lettre.empty());
  for (const std::string& l : lettres) EXPECT_EQ(l.substr(l.find('|')), "|" + lettre + "|True") << l;
}

TEST_F(SaisieReglement, ApercuAbandonneRienNEstLettre) {
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant&) {};
  TFormSaisieReglement f;
  f.FLECode = Facture;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieReglement*>(w);
    ASSERT_NE(d, nullptr);
    d->EditJournal->setText("BQ");
    d->EditJournalExit();
    d->BitBtnValiderClick();
    EXPECT_TRUE(d->isVisible());  // the dialog stays open
    d->done(mrCancel);
  });
  f.AfficherFeuille();
  EXPECT_FALSE(f.FEcrGenerer);
  EXPECT_EQ(Lignes(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d", Facture)), std::vector<std::string>{""});
  EXPECT_TRUE(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = 'BQ'").empty());
  // A line that is not stored is refused before the dialog shows.
  f.FLECode = 999999;
  EXPECT_THROW(f.AfficherFeuille(), EGestion);
}

// A journal emptied and left takes its label, its bank account and "&Valider" with it.
TEST_F(SaisieReglement, JournalVideEnQuittantLeChamp) {
  TFormSaisieReglement f;
  f.FLECode = Facture;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieReglement*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::DonnerFocus(d->EditJournal));
    QTest::keyClicks(d->EditJournal, "BQ");
    QTest::keyClick(d->EditJournal, Qt::Key_Tab);
    EXPECT_EQ(d->LabelJournal->text().toStdString(), "Banque");
    EXPECT_TRUE(d->BitBtnValider->isEnabled());
    ASSERT_TRUE(test::DonnerFocus(d->EditJournal));
    d->EditJournal->selectAll();
    QTest::keyClick(d->EditJournal, Qt::Key_Delete);
    QTest::keyClick(d->EditJournal, Qt::Key_Tab);
    EXPECT_TRUE(d->LabelJournal->text().isEmpty());
    EXPECT_FALSE(d->BitBtnValider->isEnabled());
    d->done(mrCancel);
  });
  f.AfficherFeuille();
  EXPECT_FALSE(f.FEcrGenerer);
}

// Leaving the date of imputation with a date outside the exercise and the next one says so and keeps the cursor on it.
TEST_F(SaisieReglement, DateHorsExerciceDitEnQuittantLaDate) {
  TFormSaisieReglement f;
  f.FLECode = Facture;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieReglement*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::DonnerFocus(d->MaskEditDate));
    d->MaskEditDate->SetDate(EncodeDate(2031, 2, 10));
    Reponses->Messages.clear();
    QTest::keyClick(d->MaskEditDate, Qt::Key_Tab);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La date saisie n'est pas dans l'exercice !"});
    EXPECT_EQ(QApplication::focusWidget(), d->MaskEditDate);
    d->done(mrCancel);
  });
  f.AfficherFeuille();
  EXPECT_FALSE(f.FEcrGenerer);
}

// The free fields of a line: field 1 for charges given a text, field 2 for charges and revenue an amount; the
// account 606100 takes field 2 only.
TEST_F(SaisieContrepartie, ChampsLibresDUneLigne) {
  Sql("DELETE FROM PARAMETRE_SAISIE");
  Sql("INSERT INTO PARAMETRE_SAISIE (PS_CHAMP_LIBRE1_GESTION, PS_CHAMP_LIBRE1_NOM, PS_CHAMP_LIBRE1_NATURE, "
      "PS_CHAMP_LIBRE1_TYPE_CPT, PS_CHAMP_LIBRE1_NAT_JNX, PS_CHAMP_LIBRE2_GESTION, PS_CHAMP_LIBRE2_NOM, "
      "PS_CHAMP_LIBRE2_NATURE, PS_CHAMP_LIBRE2_TYPE_CPT, PS_CHAMP_LIBRE2_NAT_JNX, PS_CHAMP_LIBRE2_NB_DEC) VALUES ('O', "
      "'Chantier', 'T', 'C', 'T', 'O', 'Quantité', 'M', 'CP', 'T', 2)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL, CPT_CH_LIBRE1, CPT_CH_LIBRE2) VALUES ('606100', 'G', "
      "'Fournitures', FALSE, FALSE, TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL, CPT_CH_LIBRE1, CPT_CH_LIBRE2) VALUES ('607000', 'G', "
      "'Achats', FALSE, TRUE, TRUE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TablePARAMETRE_SAISIE()});
  auto g = std::make_shared<TGenererEcriture>();
  ASSERT_EQ(g->_InitEcriture(2024, 3, 'E', "OD", -1), eeOk);
  for (const char* c : {"606100", "607000"})
    ASSERT_EQ(g->_AjouterLigne(5, "", "", "Achat", Eur(10), Currency(), c, "", 1, 0, 'R', Currency(), "", "", "", false,
                               Currency(), "", ""),
              eeOk);
  TLigneEcriture l = g->LLignes(0);
  l.LE_CHAMP_LIBRE2 = "150";
  g->ModifierEnregLigne(0, l);
  l = g->LLignes(1);
  l.LE_CHAMP_LIBRE1 = "Lot A";
  l.LE_CHAMP_LIBRE2 = "douze";
  g->ModifierEnregLigne(1, l);

  TFormSaisieChampsLibres f;
  f.Preparer(g, 0);
  EXPECT_EQ(f.windowTitle().toStdString(), "Compte : 606100");
  EXPECT_FALSE(f.GestionChamp1());
  ASSERT_TRUE(f.GestionChamp2());
  EXPECT_EQ(f.height(), 127);
  EXPECT_EQ(f.GroupBox2->y(), 8);
  EXPECT_EQ(f.Label2->text().toStdString(), "Quantité");
  EXPECT_EQ(f.EditMonnaie2->Montant(), Eur(150));
  // The amount computed on F12: "+" and Enter belong to the formula, they neither validate nor move on.
  QTest::keyClick(f.EditMonnaie2, Qt::Key_F12);
  f.EditMonnaie2->selectAll();
  QTest::keyClicks(f.EditMonnaie2, "120+80");
  QTest::keyClick(f.EditMonnaie2, Qt::Key_Return);
  EXPECT_EQ(f.EditMonnaie2->Montant(), Eur(200));
  EXPECT_EQ(ExtraireMontant(g->LLignes(0).LE_CHAMP_LIBRE2), Eur(150));
  f.Valider();
  EXPECT_EQ(g->LLignes(0).LE_CHAMP_LIBRE2, f.EditMonnaie2->text().toStdString());
  EXPECT_EQ(ExtraireMontant(g->LLignes(0).LE_CHAMP_LIBRE2), Eur(200));
  // Opened again, the amount the dialog stored is read back, and validated unchanged it stays.
  f.Preparer(g, 0);
  EXPECT_EQ(f.EditMonnaie2->Montant(), Eur(200));
  l = g->LLignes(0);
  l.LE_CHAMP_LIBRE2 = "1 500,5";
  g->ModifierEnregLigne(0, l);
  f.Preparer(g, 0);
  EXPECT_EQ(f.EditMonnaie2->Montant(), Currency::DepuisDouble(1500.5));
  f.Valider();
  EXPECT_EQ(ExtraireMontant(g->LLignes(0).LE_CHAMP_LIBRE2), Currency::DepuisDouble(1500.5));

  f.Preparer(g, 1);
  EXPECT_EQ(f.height(), 185);
  EXPECT_EQ(f.GroupBox2->y(), 63);
  EXPECT_EQ(f.Edit1->text().toStdString(), "Lot A");
  EXPECT_EQ(f.EditMonnaie2->Montant(), Currency());  // a text that is not an integer shows 0
  g->Annuler();
}

// The dialog by the keyboard: the focus on the first field shown, Enter to the next one, "+" validating and
// closing; "A&nnuler" leaves the line as it was.
TEST_F(SaisieContrepartie, ChampsLibresAuClavier) {
  Sql("DELETE FROM PARAMETRE_SAISIE");
  Sql("INSERT INTO PARAMETRE_SAISIE (PS_CHAMP_LIBRE1_GESTION, PS_CHAMP_LIBRE1_NOM, PS_CHAMP_LIBRE1_NATURE, "
      "PS_CHAMP_LIBRE1_TYPE_CPT, PS_CHAMP_LIBRE1_NAT_JNX, PS_CHAMP_LIBRE2_GESTION, PS_CHAMP_LIBRE2_NOM, "
      "PS_CHAMP_LIBRE2_NATURE, PS_CHAMP_LIBRE2_TYPE_CPT, PS_CHAMP_LIBRE2_NAT_JNX, PS_CHAMP_LIBRE2_NB_DEC) VALUES ('O', "
      "'Chantier', 'T', 'C', 'T', 'O', 'Quantité', 'M', 'C', 'T', 0)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL, CPT_CH_LIBRE1, CPT_CH_LIBRE2) VALUES ('607000', 'G', "
      "'Achats', FALSE, TRUE, TRUE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TablePARAMETRE_SAISIE()});
  auto g = std::make_shared<TGenererEcriture>();
  ASSERT_EQ(g->_InitEcriture(2024, 3, 'E', "OD", -1), eeOk);
  ASSERT_EQ(g->_AjouterLigne(5, "", "", "Achat", Eur(10), Currency(), "607000", "", 1, 0, 'R', Currency(), "", "", "",
                             false, Currency(), "", ""),
            eeOk);
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieChampsLibres*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::AttendreFocus(d->Edit1));
    QTest::keyClicks(d->Edit1, "Lot B");
    QTest::keyClick(d->Edit1, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), d->EditMonnaie2);
    QTest::keyClicks(d->EditMonnaie2, "42");
    QTest::keyClick(d->EditMonnaie2, Qt::Key_Plus);
  });
  TFormSaisieChampsLibres f;
  EXPECT_EQ(f.AfficherFeuille(g, 0), mrOk);
  EXPECT_EQ(g->LLignes(0).LE_CHAMP_LIBRE1, "Lot B");
  EXPECT_EQ(ExtraireMontant(g->LLignes(0).LE_CHAMP_LIBRE2), Eur(42));
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieChampsLibres*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::AttendreFocus(d->Edit1));
    QTest::keyClicks(d->Edit1, "X");
    QTest::mouseClick(d->BitBtnAnnuler, Qt::LeftButton);
  });
  TFormSaisieChampsLibres f2;
  EXPECT_EQ(f2.AfficherFeuille(g, 0), mrCancel);
  EXPECT_EQ(g->LLignes(0).LE_CHAMP_LIBRE1, "Lot B");
  g->Annuler();
}

// The mask chooser over the dossier's masks: a deletion asked twice when an account uses the mask (No deletes
// nothing, Yes deletes the mask, its lines and the accounts' link), a new mask refused without any account a mask
// can bear, and the code chosen.
TEST_F(SaisieContrepartie, ChoixDesMasques) {
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('#00001', 'Masque loyer', TRUE)");
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_CPT, LT_LIB) VALUES ('#00001', 1, '658000', 'Loyer')");
  Sql("UPDATE COMPTE SET CPT_ECR_TYPE = '#00001' WHERE CPT_CODE = '411000'");
  std::unique_ptr<TKELTable> masques = KELBdd::CreerTable("DB_D_COMPTA", "ECRITURE_TYPE", "PrimaryKey");
  TDataSource source;
  source.SetDataSet(masques.get());
  TFormChoixMasques f;
  f.Source = &source;
  int editions = 0;
  f.EditerMasque = [&](std::string&) {
    ++editions;
    return false;
  };
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormChoixMasques*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->BitBtnOK->text().toStdString(), "Sélecti&onner");
    EXPECT_TRUE(d->BitBtnSupprimer->isEnabled());
    Reponses->Reponses = {mrYes, mrNo};
    d->BitBtnSupprimerClick();
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_TYPE WHERE ET_CODE = '#00001'"), std::vector<std::string>{"1"});
    d->BitBtnSelectionnerClick();
  });
  ASSERT_EQ(ExecuterModal(f), mrOk);
  EXPECT_EQ(f.FCodeMasque, "#00001");
  EXPECT_TRUE(f.EditIdent->text().isEmpty());  // the search text goes with the window
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Etes-vous sûr de supprimer le masque \"Masque loyer\" ?",
                                                          "Des comptes sont affectés à ce masque. Continuer ? "}));
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormChoixMasques*>(w);
    ASSERT_NE(d, nullptr);
    Reponses->Reponses = {mrYes, mrYes};
    d->BitBtnSupprimerClick();
    EXPECT_FALSE(d->BitBtnSupprimer->isEnabled());
    Sql("DELETE FROM COMPTE WHERE CPT_CODE IN ('658000', '758000')");
    d->BitBtnAjouterClick();
    d->BitBtnAnnuler->click();
  });
  ExecuterModal(f);
  EXPECT_TRUE(Lignes("SELECT ET_CODE FROM ECRITURE_TYPE").empty());
  EXPECT_TRUE(Lignes("SELECT ET_CODE FROM LIGNE_TYPE").empty());
  EXPECT_EQ(Lignes("SELECT CPT_ECR_TYPE FROM COMPTE WHERE CPT_CODE = '411000'"), std::vector<std::string>{""});
  EXPECT_EQ(Reponses->Messages.back(), "Aucun compte paramétrable trouvé!");
  EXPECT_EQ(editions, 0);
  source.SetDataSet(nullptr);
}

// The word filter that leaves no mask disables "Sélecti&onner", "&Modifier" and "&Supprimer": the account's mask is
// not replaced by an empty code; the words taken away, the row's buttons come back.
TEST_F(SaisieContrepartie, ChoixDesMasquesFiltreVide) {
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('#00001', 'Masque loyer', TRUE)");
  std::unique_ptr<TKELTable> masques = KELBdd::CreerTable("DB_D_COMPTA", "ECRITURE_TYPE", "PrimaryKey");
  TDataSource source;
  source.SetDataSet(masques.get());
  TFormChoixMasques f;
  f.Source = &source;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormChoixMasques*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->BitBtnOK->isEnabled());
    QTest::mouseClick(d->XPBitBtnAvance, Qt::LeftButton);
    ASSERT_TRUE(d->MemoFiltre->isVisible());
    QTest::keyClicks(d->MemoFiltre, "zzz");
    ASSERT_TRUE(d->DataSetGrille()->IsEmpty());
    for (QPushButton* b : {d->BitBtnOK, d->BitBtnModifier, d->BitBtnSupprimer}) EXPECT_FALSE(b->isEnabled());
    d->MemoFiltre->clear();
    for (QPushButton* b : {d->BitBtnOK, d->BitBtnModifier, d->BitBtnSupprimer}) EXPECT_TRUE(b->isEnabled());
    QTest::keyClicks(d->EditIdent, "#0");
    d->BitBtnAnnuler->click();
  });
  EXPECT_EQ(ExecuterModal(f), mrCancel);
  EXPECT_TRUE(f.EditIdent->text().isEmpty());
  source.SetDataSet(nullptr);
}

// Enter in the search box, the main one or the keypad's, takes the cursor to the grid and leaves the window open.
TEST_F(SaisieContrepartie, EcritureAnterieureEntreeDeLaRecherche) {
  Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, HE_ANNEE, HE_MOIS, JNL_CODE, HE_MON, HE_EXT) VALUES (5, 2023, 6, 'OD', 'E', "
      "FALSE)");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_JOUR, HLE_PIECE, CPT_CODE, HLE_LIB, HLE_ORDRE, "
      "HLE_DEB_PIV, HLE_CRE_PIV, HLE_LET, HLE_LETP1, HLE_LET_PARTIEL, HLE_TAUX) VALUES (11, 5, 15, 'B2', '658000', "
      "'Ligne', 1, 30, 0, '', FALSE, FALSE, 1)");
  for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter}) {
    TFormVisuEcrHistorique f;
    bool ouverte = false;
    test::QuandModal([&](QWidget* w) {
      auto* d = qobject_cast<TFormVisuEcrHistorique*>(w);
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(test::DonnerFocus(d->EditRecherche));
      QTest::keyClicks(d->EditRecherche, "15/06/2023");
      QTest::keyClick(d->EditRecherche, touche, touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_EQ(QApplication::focusWidget(), d->DBGrid) << touche;
      ouverte = d->isVisible();
      d->done(mrCancel);
    });
    f.AfficherFeuille(5, 11);
    EXPECT_TRUE(ouverte) << touche;
  }
}

// Another search kind, by the mouse or by the arrow keys, empties the text and gives it the cursor.
TEST_F(SaisieContrepartie, EcritureAnterieureChangementDeRecherche) {
  Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, HE_ANNEE, HE_MOIS, JNL_CODE, HE_MON, HE_EXT) VALUES (5, 2023, 6, 'OD', 'E', "
      "FALSE)");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_JOUR, HLE_PIECE, CPT_CODE, HLE_LIB, HLE_ORDRE, "
      "HLE_DEB_PIV, HLE_CRE_PIV, HLE_LET, HLE_LETP1, HLE_LET_PARTIEL, HLE_TAUX) VALUES (11, 5, 15, 'B2', '658000', "
      "'Ligne', 1, 30, 0, '', FALSE, FALSE, 1)");
  TFormVisuEcrHistorique f;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormVisuEcrHistorique*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::DonnerFocus(d->EditRecherche));
    QTest::keyClicks(d->EditRecherche, "15/06");
    QTest::mouseClick(d->RadioCompte, Qt::LeftButton);
    EXPECT_TRUE(d->EditRecherche->text().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->EditRecherche; }));
    QTest::keyClicks(d->EditRecherche, "65");
    ASSERT_TRUE(test::DonnerFocus(d->RadioCompte));
    QTest::keyClick(d->RadioCompte, Qt::Key_Right);
    EXPECT_TRUE(d->RadioPiece->isChecked());
    EXPECT_TRUE(d->EditRecherche->text().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->EditRecherche; }));
    d->done(mrCancel);
  });
  f.AfficherFeuille(5, 11);
}

// An entry of an earlier exercise of three lines, viewed on its second line.
TEST_F(SaisieContrepartie, EcritureAnterieureTrieeRechercheeEtCopiee) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(Now(), annee, mois, jour);
  Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, HE_ANNEE, HE_MOIS, JNL_CODE, HE_MON, HE_EXT) VALUES (5, %d, 6, 'OD', "
             "'E', FALSE)",
             annee));
  const struct { int Code, Jour; const char* Piece; const char* Compte; int Debit, Credit; } lignes[] = {
      {11, 15, "B2", "658000", 30, 0}, {12, 3, "A1", "411000", 0, 20}, {13, 20, "C3", "758000", 0, 10}};
  for (size_t i = 0; i < 3; ++i)
    Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_JOUR, HLE_PIECE, CPT_CODE, HLE_LIB, HLE_ORDRE, "
               "HLE_DEB_PIV, HLE_CRE_PIV, HLE_LET, HLE_LETP1, HLE_LET_PARTIEL, HLE_TAUX) VALUES (%d, 5, %d, '%s', '%s', "
               "'Ligne %s', %d, %d, %d, 'AB', %s, %s, 1.5)",
               lignes[i].Code, lignes[i].Jour, lignes[i].Piece, lignes[i].Compte, lignes[i].Piece,
               static_cast<int>(i + 1), lignes[i].Debit, lignes[i].Credit, i == 0 ? "TRUE" : "FALSE",
               i == 2 ? "TRUE" : "FALSE"));
  TFormVisuEcrHistorique f;
  f.Preparer(5, 12);
  EXPECT_EQ(f.windowTitle().toStdString(), "Visualisation des écritures antérieures - OD");
  EXPECT_EQ(f.LigneCourante(), 12);
  EXPECT_EQ(f.TitreColonne(0), "Date >");
  const auto pieces = [&] {
    std::string s;
    for (f.QueryEcrHisto.First(); !f.QueryEcrHisto.Eof(); f.QueryEcrHisto.Next())
      s += f.QueryEcrHisto.FieldByName("HLE_PIECE").AsString() + f.QueryEcrHisto.FieldByName("HE_LET_AFF").AsString() + " ";
    return s;
  };
  f.TrierPar(1);
  EXPECT_EQ(f.TitreColonne(1), "Pièce >");
  EXPECT_EQ(f.TitreColonne(0), "Date");
  // Only the sorted column's title is bold.
  const auto titreGras = [&](int c) {
    return f.DBGrid->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
  };
  EXPECT_TRUE(titreGras(1));
  EXPECT_FALSE(titreGras(0));
  EXPECT_EQ(f.LigneCourante(), 12);  // the line kept across the sort
  EXPECT_EQ(pieces(), "A1AB B2AB* C3AB ");
  f.TrierPar(1);
  EXPECT_EQ(f.TitreColonne(1), "Pièce <");
  EXPECT_EQ(pieces(), "C3AB B2AB* A1AB ");
  f.TrierPar(4);  // the VAT code is not sortable
  EXPECT_EQ(f.TitreColonne(1), "Pièce <");
  // A date without its year is one of the current year.
  f.EditRecherche->setText("20/06");
  EXPECT_EQ(f.LigneCourante(), 13);
  f.RadioCompte->setChecked(true);
  f.EditRecherche->setText("41");
  EXPECT_EQ(f.LigneCourante(), 12);
  // Amounts of two decimals, a zero left blank, the rate of five; the lettering green, red when partial.
  f.TrierPar(0);
  TDBGrid* g = f.DBGrid;
  const auto cellule = [&](int Ligne, int Colonne) {
    return g->Modele()->data(g->Modele()->index(Ligne, Colonne), Qt::DisplayRole).toString().toStdString();
  };
  EXPECT_EQ(cellule(1, 1) + "|" + cellule(1, 8) + "|" + cellule(1, 9) + "|" + cellule(1, 11), "B2|30,00||1,50000");
  f.show();
  f.resize(1200, 400);  // wide enough for the credit column's right edge
  QTest::qWait(0);
  f.QueryEcrHisto.First();  // the selection on the first row (A1), the others painted in their own colours
  const QImage image = g->viewport()->grab().toImage();
  EXPECT_GT(test::PixelsDeTeinte(image, g->visualRect(g->Modele()->index(1, 6)), 'V'), 0);
  EXPECT_EQ(test::PixelsDeTeinte(image, g->visualRect(g->Modele()->index(1, 6)), 'R'), 0);
  EXPECT_GT(test::PixelsDeTeinte(image, g->visualRect(g->Modele()->index(2, 6)), 'R'), 0);
  // The selected row framed in white: top and bottom of its cells, left of the date, right of the credit; the
  // selection colour inside and on the right of the other cells.
  const auto blancs = [&](QPoint De, QPoint A) {
    int n = 0, total = 0;
    for (int x = De.x(), y = De.y();; x += De.x() == A.x() ? 0 : 1, y += De.y() == A.y() ? 0 : 1) {
      ++total;
      if (image.pixel(x, y) == qRgb(255, 255, 255)) ++n;
      if (x == A.x() && y == A.y()) break;
    }
    return n == total;
  };
  const QRect piece = g->visualRect(g->Modele()->index(0, 1)), cel0 = g->visualRect(g->Modele()->index(0, 0));
  const QRect debit = g->visualRect(g->Modele()->index(0, 8)), credit = g->visualRect(g->Modele()->index(0, 9));
  EXPECT_TRUE(blancs(piece.topLeft(), piece.topRight()));
  EXPECT_TRUE(blancs(piece.bottomLeft(), piece.bottomRight()));
  EXPECT_TRUE(blancs(cel0.topLeft(), cel0.bottomLeft()));
  EXPECT_TRUE(blancs(credit.topRight(), credit.bottomRight()));
  EXPECT_FALSE(blancs(debit.topRight() + QPoint(0, 2), debit.bottomRight() - QPoint(0, 2)));
  EXPECT_FALSE(blancs(piece.topLeft() + QPoint(0, piece.height() / 2), piece.topRight() + QPoint(0, piece.height() / 2)));
  // Its size is kept with the windows' common settings when it closes.
  f.resize(870, 380);
  const int largeur = f.width();
  f.hide();
  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER,
                                      "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormVisuEcrHistorique", valeurs));
  int32_t largeurLue = 0;
  for (const TValeurRegistre& v : valeurs)
    if (v.Nom == "Width") largeurLue = v.Valeur;
  EXPECT_EQ(largeurLue, largeur);
  QApplication::clipboard()->clear();
  QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
  const QStringList copie = QApplication::clipboard()->text().split("\r\n");
  ASSERT_EQ(copie.size(), 3);
  const std::string date = Format("03/06/%d", annee);
  for (const QString& l : copie) EXPECT_EQ(l.section('\t', 0, 0).toStdString(), date);
  EXPECT_EQ(copie[0].toStdString(), date + "\tB2\t658000\tLigne B2\tAB\tFaux\t30\t0");
  // The grid's popup menu copies the same way.
  QApplication::clipboard()->clear();
  QMenu* menu = f.findChild<QMenu*>("PopupMenuGrille");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text().toStdString(), "Copier l'écriture");
  EXPECT_EQ(menu->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  menu->actions()[0]->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().split("\r\n").size(), 3);
}

// The label column fills what the other shown columns leave of the grid, less 46, and keeps 120 at least.
TEST_F(SaisieContrepartie, LibelleDeLEcritureAnterieureALaLargeurDeLaGrille) {
  TFormVisuEcrHistorique f;
  f.Preparer(5, 0);
  f.show();
  TDBGrid* g = f.DBGrid;
  const auto autres = [&] {
    int n = 0;
    for (int c = 0; c < 14; ++c)
      if (c != 5 && !g->isColumnHidden(c)) n += g->columnWidth(c);
    return n;
  };
  ASSERT_TRUE(g->isColumnHidden(10));  // a single-currency dossier: its currency columns take no room
  f.resize(1300, 400);
  QTest::qWait(0);
  const int large = g->columnWidth(5);
  EXPECT_EQ(large, g->width() - autres() - 46);
  EXPECT_GT(large, 120);
  f.resize(900, 400);
  QTest::qWait(0);
  EXPECT_EQ(g->columnWidth(5), std::max(g->width() - autres() - 46, 120));
  EXPECT_EQ(large - g->columnWidth(5), 400);
  f.resize(300, 400);
  QTest::qWait(0);
  EXPECT_EQ(g->columnWidth(5), 120);
}

}  // namespace
}  // namespace kel
