// The pollution tax's account settings (see TGAPParametrage.h).
#include "yearend/payrolltax/qt/TGAPParametrage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/payrolltax/qt/TGAPTarifs.h"
#include "yearend/payrolltax/tgap/ProvisionTGAP.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

// Lets the user choose the charge and payable accounts and edit the account roots of each kind.
// The constructor only builds the controls; Preparer fills them each time the window is shown, and
// Valider is what stores the roots. Everything kept in pairs uses index 0 for charge and 1 for
// payable, which is why the calls on roots receive k == 1 as their payable flag. Leaving by the
// cancel button skips Valider, so edited roots are dropped.
TCompteParamORI ReglageTGAP(const char* Colonne) { return ReglageCompteNPC("TGAP_PARAM", Colonne, "TGAP_UTIL_NPC"); }

}  // namespace

TFormAsParamTgap::TFormAsParamTgap(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsParamTgap");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes"));
  auto* principal = new QVBoxLayout(this);
  auto* lComptes = new QHBoxLayout;
  // Charge comes first, then payable; the window is the Qt parent of the groups, so Comptes only
  // refers to them and must not delete them.
  for (const auto& [titre, colonne] : {std::pair{"Compte de charge", "TGAP_PARAM_CHARGE"}, std::pair{"Compte de charge à payer", "TGAP_PARAM_APAYER"}}) {
    auto* g = new TGroupBoxChoixCptORI(titre, ReglageTGAP(colonne), this);
    Comptes.push_back(g);
    lComptes->addWidget(g);
  }
  principal->addLayout(lComptes);
  auto* lRacines = new QHBoxLayout;
  const char* const titres[2] = {"Racines des comptes de charges", "Racines des comptes de charges à payer"};
  for (int k = 0; k < 2; ++k) {
    auto* g = new QGroupBox(QString::fromUtf8(titres[k]), this);
    auto* l = new QHBoxLayout(g);
    StaticTextRacine[k] = new QLabel(g);
    StaticTextRacine[k]->setObjectName(k == 0 ? "StaticTextRacineCharge" : "StaticTextRacineAPayer");
    StaticTextRacine[k]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MemoRacine[k] = new QPlainTextEdit(g);
    MemoRacine[k]->setObjectName(k == 0 ? "MemoRacineCharge" : "MemoRacineAPayer");
    l->addWidget(StaticTextRacine[k]);
    l->addWidget(MemoRacine[k]);
    lRacines->addWidget(g);
  }
  principal->addLayout(lRacines);
  BitBtnRetablir = new QPushButton(QString::fromUtf8("&Rétablir les comptes par défaut"), this);
  BitBtnRetablir->setObjectName("BitBtnRetablir");
  BitBtnTarifs = new QPushButton("&Tarifs", this);
  BitBtnTarifs->setObjectName("BitBtnTarifs");
  BitBtnOk = new QPushButton("&OK", this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  for (QPushButton* b : {BitBtnRetablir, BitBtnTarifs, BitBtnAnnuler}) b->setAutoDefault(false);
  // For the roots, this only replaces the text of the memos with the firm's lists: the dossier's
  // own lists stay as stored until Valider runs, so cancelling afterwards keeps them.
  connect(BitBtnRetablir, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir rétablir les comptes par défaut ?", mtWarning, mbYesNo) != mrYes) return;
      for (TGroupBoxChoixCptORI* g : Comptes) g->RetablirCptDefaut();
      for (int k = 0; k < 2; ++k) MemoRacine[k]->setPlainText(QString::fromStdString(RacinesCabinetTGAP(k == 1)));
    });
  });
  connect(BitBtnTarifs, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      TFormAsTarifTgap t(this);
      t.ShowModal();
    });
  });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Valider(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnRetablir);
  boutons->addWidget(BitBtnTarifs);
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  setFixedSize(548, 250);
  ApresCreation();
}

int TFormAsParamTgap::ShowModal() { return ExecuterModal(*this); }

void TFormAsParamTgap::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionAvertie([this] { Preparer(); });
}

// The label shows the firm's roots for comparison while the memo beside it holds the dossier's,
// the only one of the two that can be edited and saved.
void TFormAsParamTgap::Preparer() {
  for (TGroupBoxChoixCptORI* g : Comptes) g->Charger();
  for (int k = 0; k < 2; ++k) {
    StaticTextRacine[k]->setText(QString::fromStdString(RacinesCabinetTGAP(k == 1)));
    MemoRacine[k]->setPlainText(QString::fromStdString(RacinesDossierTGAP(k == 1)));
  }
  BitBtnTarifs->setVisible(AutoriserFonction("RPGO"));
}

// Both root lists are formatted and checked before the first write. The result of
// ControlerListeRacines is not read, so a refusal has to come as an exception: it then leaves
// before Enregistrer and done, and the window stays open with neither accounts nor roots stored.
void TFormAsParamTgap::Valider() {
  std::string racines[2];
  for (int k = 0; k < 2; ++k) {
    // The formatted text, not the raw memo text, is what gets checked and later stored, so both
    // steps work on the same list.
    racines[k] = KELMemo::Formater(MemoRacine[k]->toPlainText().toStdString());
    ControlerListeRacines(racines[k], k == 0 ? "TGAP_RAC_CHARGE" : "TGAP_RAC_APAYER", 50);
  }
  for (TGroupBoxChoixCptORI* g : Comptes) g->Enregistrer();
  for (int k = 0; k < 2; ++k) EnregistrerRacinesTGAP(k == 1, racines[k]);
  done(mrOk);
}

}  // namespace kel
