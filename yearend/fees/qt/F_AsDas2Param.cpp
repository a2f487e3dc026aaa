/*
 * Shows the two settings of the fees return as radio buttons and writes them back on closing. The
 * button ids are the stored values, so reading checks the button of that id and writing takes the
 * checked id. showEvent must come first, since it creates the settings row that done updates.
 */
#include "yearend/fees/qt/F_AsDas2Param.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

TFormAsDas2Param::TFormAsDas2Param(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsDas2Param");
  setWindowTitle(QString::fromUtf8("Paramètre Das2"));
  auto* principal = new QVBoxLayout(this);
  // Builds a titled box of two exclusive buttons. The ids follow the order of the choices, 0 then
  // 1, so swapping two labels would change the meaning of the values already stored.
  const auto groupe = [this, principal](const char* Titre, const char* Nom, const char* Choix0, const char* Choix1) {
    auto* g = new QGroupBox(QString::fromUtf8(Titre), this);
    auto* l = new QVBoxLayout(g);
    auto* b = new QButtonGroup(g);
    b->setObjectName(Nom);
    int id = 0;
    for (const char* c : {Choix0, Choix1}) {
      auto* r = new QRadioButton(QString::fromUtf8(c), g);
      b->addButton(r, id++);
      l->addWidget(r);
    }
    principal->addWidget(g);
    return b;
  };
  RadioGroupPeriode = groupe("Période de déclaration", "RadioGroupPeriode", "Sur exercice en cours", "Sur exercice suivant");
  RadioGroupAdresse = groupe("Etablissement déposant", "RadioGroupAdresse", "Adresse du Cabinet", "Adresse du Dossier");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  setFixedSize(sizeHint());
  ApresCreation();
}

int TFormAsDas2Param::ShowModal() { return ExecuterModal(*this); }

void TFormAsDas2Param::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // An empty table gets its row now: the UPDATE made on closing changes existing rows and would
  // store nothing without it.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "DAS2_PARAM") == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2_PARAM (DAS2_PARAM_TYP) VALUES (0)");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT DAS2_PARAM_TYP, DAS2_PARAM_ADR_DEP FROM DAS2_PARAM");
  // Only a stored 1 gives 1. A null, a missing row or another value such as 2 gives 0, so there is
  // a button to check in both groups.
  const auto valeur = [&q](const char* Champ) { return !q->Eof() && !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsInteger() == 1 ? 1 : 0; };
  RadioGroupPeriode->button(valeur("DAS2_PARAM_TYP"))->setChecked(true);
  RadioGroupAdresse->button(valeur("DAS2_PARAM_ADR_DEP"))->setChecked(true);
}

// The closing goes through here, so the settings are written before the window goes away. If the
// write fails, the error is shown and the window stays open with the choices kept.
void TFormAsDas2Param::done(int Resultat) {
  try {
    // checkedId() is -1 when no button is checked; the maximum turns it into 0.
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE DAS2_PARAM SET DAS2_PARAM_TYP = %d, DAS2_PARAM_ADR_DEP = %d", std::max(0, RadioGroupPeriode->checkedId()),
                                                std::max(0, RadioGroupAdresse->checkedId())));
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return;
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
