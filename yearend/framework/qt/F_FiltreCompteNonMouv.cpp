// The choice of the exercises of the non-moved accounts filter (see F_FiltreCompteNonMouv.h).
#include "yearend/framework/qt/F_FiltreCompteNonMouv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "yearend/framework/ReglagesORI.h"

namespace kel {

TFormFiltreCompteNonMouv::TFormFiltreCompteNonMouv(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormFiltreCompteNonMouv");
  setWindowTitle(QString::fromUtf8("Choix des années filtrées"));
  CheckBoxN = new QCheckBox("N", this);
  CheckBoxN->setObjectName("CheckBoxN");
  CheckBoxNM1 = new QCheckBox("N-1", this);
  CheckBoxNM1->setObjectName("CheckBoxNM1");
  CheckBoxNM2 = new QCheckBox("N-2", this);
  CheckBoxNM2->setObjectName("CheckBoxNM2");
  BtnFermer = new QPushButton("Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  auto* cases = new QHBoxLayout;
  for (QCheckBox* c : {CheckBoxN, CheckBoxNM1, CheckBoxNM2}) cases->addWidget(c);
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QString::fromUtf8("Eviter les comptes non mouvementés sur"), this));
  l->addLayout(cases);
  l->addWidget(BtnFermer, 0, Qt::AlignRight);
  // Runs when the window is asked to close and reads the three boxes into a fresh filter. Leaving
  // CanClose untouched lets the window go; the two catches set it to false so that it stays open
  // with the ticks as the user left them.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) {
    TFiltreCompteNonMouv f;
    f.N = CheckBoxN->isChecked();
    f.NM1 = CheckBoxNM1->isChecked();
    f.NM2 = CheckBoxNM2->isChecked();
    try {
      // Closed as shown: nothing to write (a dossier that never set the filter keeps it unset).
      if (f.N == FLu.N && f.NM1 == FLu.NM1 && f.NM2 == FLu.NM2 && (f.N || f.NM1 || f.NM2)) return;
      // Reached when a tick differs from FLu or when no box is ticked. With N alone read on
      // opening, adding N-1 makes NM1 differ and is stored; an empty choice comes here even if FLu
      // was empty too, so that Ecrire gets to judge it.
      f.Ecrire();
    } catch (const EGestion& e) {
      // An EGestion is a refusal the user can correct, hence a warning; the other exceptions below
      // are shown as errors.
      KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
      CanClose = false;
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
      CanClose = false;
    }
  };
  ApresCreation();
}

int TFormFiltreCompteNonMouv::ShowModal() { return ExecuterModal(*this); }

void TFormFiltreCompteNonMouv::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  TFiltreCompteNonMouv f;
  // A failed read does not stop the window from showing: the boxes are then filled from f as it
  // stands.
  try {
    f.Lire();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  // FLu takes the same values as the boxes, so closing without a change compares equal.
  FLu = f;
  CheckBoxN->setChecked(f.N);
  CheckBoxNM1->setChecked(f.NM1);
  CheckBoxNM2->setChecked(f.NM2);
}

}  // namespace kel
