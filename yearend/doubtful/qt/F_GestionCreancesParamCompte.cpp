// The account parameters of the doubtful receivables assistant (see F_GestionCreancesParamCompte.h).
#include "yearend/doubtful/qt/F_GestionCreancesParamCompte.h"

#include "ui/qt/ExecuterActionFenetre.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/qt/F_Compte.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/RangeeSaisie.h"
#include "yearend/doubtful/ParametresCreances.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// Lets the user choose the six accounts of the doubtful receivables, one box per account with its
// read-only root, an editable account and a button opening the chart of accounts. The position 0
// to 5 is the only link between captions, edits, firm roots and dossier accounts, so these arrays
// must keep the same order. Showing the window fills the fields, the chart and the reset change
// them on screen, and the OK button hands the six texts over together.
constexpr const char* GroupesParam[6] = {"Clients douteux ou litigieux",
                                         "Provisions pour dépréciation des comptes de clients",
                                         "Pertes sur créances irrécouvrables",
                                         "Dotations aux provisions - Créances",
                                         "Reprises sur provisions - Créances",
                                         "TVA collectée"};

}  // namespace

TFormGestionCreancesParamCompte::TFormGestionCreancesParamCompte(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionCreancesParamCompte");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes"));
  auto* l = new QVBoxLayout(this);
  for (size_t i = 0; i < 6; ++i) {
    auto* g = new QGroupBox(QString::fromUtf8(GroupesParam[i]), this);
    auto* grille = new QGridLayout(g);
    grille->addWidget(new QLabel(QString::fromUtf8("Racine par défaut :"), g), 0, 0);
    grille->addWidget(new QLabel(QString::fromUtf8("Compte à utiliser :"), g), 0, 1);
    EditsRacine[i] = new QLineEdit(g);
    EditsRacine[i]->setObjectName(QString("EditRacine%1").arg(i + 1));
    EditsRacine[i]->setReadOnly(true);
    EditsCompte[i] = new TEditCompte(g);
    EditsCompte[i]->setObjectName(QString("EditCompte%1").arg(i + 1));
    EditsCompte[i]->setMaxLength(13);
    BtnsCompte[i] = new QPushButton("...", g);
    BtnsCompte[i]->setAutoDefault(false);
    grille->addWidget(EditsRacine[i], 1, 0);
    grille->addWidget(EditsCompte[i], 1, 1);
    grille->addWidget(BtnsCompte[i], 1, 2);
    l->addWidget(g);
    // The copy of i ties the button to its own box, since the click comes after the loop has
    // ended.
    connect(BtnsCompte[i], &QPushButton::clicked, this, [this, i] {
      const std::string racine = RacinesCabinetCreance()[i];
      std::string cpt, lib;
      // The chart is bounded by the firm's root and the end account derived from it; when the call
      // returns false the field keeps its text.
      if (AfficherPlanComptable(Trim(EditsCompte[i]->text().toStdString()), racine, CompteFinRacine(racine), cpt, lib)) {
        EditsCompte[i]->setText(QString::fromStdString(cpt));
        // Setting the text from code does not raise Qt's editingFinished, hence the explicit call
        // after it.
        EditsCompte[i]->Valider();
      }
    });
  }
  BtnOK = new QPushButton("&OK", this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setDefault(true);
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnAnnuler->setObjectName("BtnAnnuler");
  BtnRetablir = new QPushButton(QString::fromUtf8("Rétablir les comptes par défaut"), this);
  BtnRetablir->setObjectName("BtnRetablir");
  // Push buttons of a dialog are auto-default, so a focused one would take Enter; without this
  // property Enter stays with OK.
  for (QPushButton* b : {BtnAnnuler, BtnRetablir}) b->setAutoDefault(false);
  // Nothing is written until "&OK".
  connect(BtnRetablir, &QPushButton::clicked, this, [this] {
    const std::array<std::string, 6> racines = RacinesCabinetCreance();
    for (size_t i = 0; i < 6; ++i) {
      // An empty root clears the account; it is not sent through the completion with zeros.
      EditsCompte[i]->setText(QString::fromStdString(racines[i].empty() ? std::string() : CompleterZerosCompte(racines[i])));
      EditsCompte[i]->Valider();
    }
  });
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      std::array<std::string, 6> comptes;
      for (size_t i = 0; i < 6; ++i) comptes[i] = Trim(EditsCompte[i]->text().toStdString());
      // The save comes before done(mrOk): an exception raised here skips the closing, and the
      // texts typed are still in the fields.
      EnregistrerComptesDossierCreance(comptes);
      done(mrOk);
    });
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  l->addLayout(RangeeBoutons({BtnRetablir}, {BtnOK, BtnAnnuler}));
  ApresCreation();
}

int TFormGestionCreancesParamCompte::ShowModal() { return ExecuterModal(*this); }

void TFormGestionCreancesParamCompte::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Both lists are read again at each showing, so texts left from a cancelled one are replaced.
  const std::array<std::string, 6> racines = RacinesCabinetCreance(), comptes = ComptesDossierCreance();
  for (size_t i = 0; i < 6; ++i) {
    EditsRacine[i]->setText(QString::fromStdString(racines[i]));
    EditsCompte[i]->setText(QString::fromStdString(comptes[i]));
  }
}

}  // namespace kel
