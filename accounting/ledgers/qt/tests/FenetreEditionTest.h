// What the ledger selection windows' tests share: a dossier open in each store, the messages shown noted in
// Messages, the modal windows run, the previews left open closed at the end; the print's entry at the exercise's
// start, whether a preview shows and the record chooser that notes its accounts and picks the first.
#pragma once

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel::test {

class TFenetreEditionTest : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    InstallerExecuteurModalQt();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TFormPrevisuGen*>(w)) w->close();
    KelMessageDlg::DefinirRedirectionMessages({});
    KELModal::DefinirExecuteur(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // An entry of the journal in the exercise's first month.
  static void EcritureDebutExercice(int Ecriture, const std::string& Journal) {
    int a, m, j;
    DecodeDate(DebutExercice(), a, m, j);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"%s\", %d, %d, \"E\")", Ecriture, Journal,
               a, m));
  }
  std::vector<std::string> Messages;
};

inline bool ApercuVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<TFormPrevisuGen*>(w) && w->isVisible()) return true;
  return false;
}

// The next record chooser: the accounts it offers noted in Codes, the first one chosen.
inline void ChoisirPremierCompte(std::vector<std::string>& Codes) {
  QuandModal([&Codes](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    TMemTable& t = *c->DataSetGrille();
    for (t.First(); !t.Eof(); t.Next()) Codes.push_back(t.FieldByName("CPT_CODE").AsString());
    t.First();
    c->CliquerOK();
  });
}

}  // namespace kel::test
