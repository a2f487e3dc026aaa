/*
 * Edits three account choices and three lists of account roots, and stores them together when the
 * user confirms. The account groups read, reset and save themselves through Charger,
 * RetablirCptDefaut and Enregistrer; the root lists go through parameter functions addressed by a
 * key such as "TVTS_RAC_CHARGE". Showing the window fills the controls from storage, Retablir
 * replaces what they show after a confirmation, and Valider checks the lists before it writes. The
 * button handlers run these steps inside ExecuterActionAvertie, whose result decides whether OK
 * may close the window.
 */
#include "yearend/vehicletaxes/qt/F_AsParamTvts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELFormes.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

// The three groups differ by column only: the table and the last argument are fixed here, so a
// fourth account would need just its own column name.
TCompteParamORI Reglage(const char* Colonne) { return ReglageCompteNPC("TVTS_PARAM", Colonne, "TVTS_UTIL_NPC"); }

QString Q(const std::string& S) { return QString::fromStdString(S); }

}  // namespace

TFormAsParamTvts::TFormAsParamTvts(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsParamTvts");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes"));
  auto* principal = new QVBoxLayout(this);
  GroupBoxChoixCptORICharge = new TGroupBoxChoixCptORI("Compte de charge taxe véhicule de tourisme", Reglage("TVTS_PARAM_CHARGE"), this);
  GroupBoxChoixCptORIChargeaPayer = new TGroupBoxChoixCptORI("Compte de charge à payer", Reglage("TVTS_PARAM_APAYER"), this);
  GroupBoxChoixCptORIChargeMarchandise =
      new TGroupBoxChoixCptORI("Compte de charge taxe à l'essieu", Reglage("TVTS_PARAM_CHARGE_MARCHANDISE"), this);
  for (QWidget* g : {static_cast<QWidget*>(GroupBoxChoixCptORICharge), static_cast<QWidget*>(GroupBoxChoixCptORIChargeaPayer),
                     static_cast<QWidget*>(GroupBoxChoixCptORIChargeMarchandise)})
    principal->addWidget(g);
  // Texte and Memo are references to the member pointers, so each call also sets the fields that
  // showEvent, Retablir and Valider use later. The label and the memo share the width equally
  // through their stretch of 1.
  const auto racines = [&](const char* Titre, const char* NomTexte, const char* NomMemo, QLabel*& Texte, QPlainTextEdit*& Memo) {
    auto* g = new QGroupBox(QString::fromUtf8(Titre), this);
    Texte = new QLabel(g);
    Texte->setObjectName(NomTexte);
    Memo = new QPlainTextEdit(g);
    Memo->setObjectName(NomMemo);
    Memo->setMaximumHeight(60);
    auto* l = new QHBoxLayout(g);
    l->addWidget(Texte, 1);
    l->addWidget(Memo, 1);
    principal->addWidget(g);
  };
  racines("Racines des comptes de charges taxe véhicule de tourisme", "StaticTextRacinesCharges", "MemoRacinesCharges",
          StaticTextRacinesCharges, MemoRacinesCharges);
  racines("Racines des comptes de charges à payer", "StaticTextRacinesChargesPayer", "MemoRacinesChargesPayer",
          StaticTextRacinesChargesPayer, MemoRacinesChargesPayer);
  racines("Racines des cpts de charges taxe véhicule de marchandises", "StaticTextRacineChargesMarchandise",
          "MemoRacinesChargesMarchandises", StaticTextRacineChargesMarchandise, MemoRacinesChargesMarchandises);

  BitBtnOk = new QPushButton("&OK", this);
  BitBtnOk->setObjectName("BitBtnOk");
  // Enter triggers OK; the other buttons give up auto-default so that holding the focus does not
  // make them the default in its place.
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnAnnuler->setAutoDefault(false);
  BitBtnRetablir = new QPushButton(QString::fromUtf8("&Rétablir les comptes par défaut"), this);
  BitBtnRetablir->setObjectName("BitBtnRetablir");
  BitBtnRetablir->setAutoDefault(false);
  BitBtnTarifs = new QPushButton("&Tarifs", this);
  BitBtnTarifs->setObjectName("BitBtnTarifs");
  BitBtnTarifs->setAutoDefault(false);
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    // The window closes with mrOk only if ExecuterActionAvertie returns true; otherwise it stays
    // open with the lists as typed.
    if (ExecuterActionAvertie([this] { Valider(); })) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnRetablir, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Retablir(); }); });
  connect(BitBtnTarifs, &QPushButton::clicked, this, [this] {
    // Calling an empty std::function throws std::bad_function_call, hence the test: with no
    // handler installed the click does nothing.
    if (OuvrirTarifs) ExecuterActionAvertie([this] { OuvrirTarifs(); });
  });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnRetablir);
  boutons->addWidget(BitBtnTarifs);
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  resize(560, 520);
  ApresCreation();
}

int TFormAsParamTvts::ShowModal() { return ExecuterModal(*this); }

void TFormAsParamTvts::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The values are read again at each showing, so text left behind by a cancelled session is
  // replaced by what is stored.
  ExecuterActionAvertie([this] {
    GroupBoxChoixCptORICharge->Charger();
    GroupBoxChoixCptORIChargeaPayer->Charger();
    GroupBoxChoixCptORIChargeMarchandise->Charger();
    // One key is read twice: the firm's value goes to the label, for reference, and the dossier's
    // value to the memo, which can be edited. The next two pairs follow the same pattern.
    StaticTextRacinesCharges->setText(Q(LireParametreCabinetTVTS("TVTS_RAC_CHARGE")));
    MemoRacinesCharges->setPlainText(Q(LireParametreTVTS("TVTS_RAC_CHARGE")));
    StaticTextRacinesChargesPayer->setText(Q(LireParametreCabinetTVTS("TVTS_RAC_APAYER")));
    MemoRacinesChargesPayer->setPlainText(Q(LireParametreTVTS("TVTS_RAC_APAYER")));
    StaticTextRacineChargesMarchandise->setText(Q(LireParametreCabinetTVTS("TVTS_RAC_CHARGE_MARCHANDISE")));
    MemoRacinesChargesMarchandises->setPlainText(Q(LireParametreTVTS("TVTS_RAC_CHARGE_MARCHANDISE")));
    BitBtnTarifs->setVisible(AutoriserFonctionDossier(CodeCollaborateur(), "RPGO", CodeDossierEnCours()));
  });
}

// Puts the firm's lists, the ones the labels show, into the memos. The dossier's lists are not
// written here: Valider does that on OK, so leaving with Annuler keeps the stored ones.
void TFormAsParamTvts::Retablir() {
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir rétablir les comptes par défaut ?", mtWarning, mbYesNo) != mrYes)
    return;
  GroupBoxChoixCptORICharge->RetablirCptDefaut();
  GroupBoxChoixCptORIChargeaPayer->RetablirCptDefaut();
  GroupBoxChoixCptORIChargeMarchandise->RetablirCptDefaut();
  MemoRacinesCharges->setPlainText(Q(LireParametreCabinetTVTS("TVTS_RAC_CHARGE")));
  MemoRacinesChargesPayer->setPlainText(Q(LireParametreCabinetTVTS("TVTS_RAC_APAYER")));
  MemoRacinesChargesMarchandises->setPlainText(Q(LireParametreCabinetTVTS("TVTS_RAC_CHARGE_MARCHANDISE")));
}

// No result of ControlerParametreTVTS is looked at, so an exception is the one way a check can
// stop the writes. If the third list throws, neither the accounts nor the first two lists have
// been touched.
void TFormAsParamTvts::Valider() {
  // Every list checked before anything is stored.
  ControlerParametreTVTS("TVTS_RAC_CHARGE", MemoRacinesCharges->toPlainText().toStdString());
  ControlerParametreTVTS("TVTS_RAC_APAYER", MemoRacinesChargesPayer->toPlainText().toStdString());
  ControlerParametreTVTS("TVTS_RAC_CHARGE_MARCHANDISE", MemoRacinesChargesMarchandises->toPlainText().toStdString());
  GroupBoxChoixCptORICharge->Enregistrer();
  GroupBoxChoixCptORIChargeaPayer->Enregistrer();
  GroupBoxChoixCptORIChargeMarchandise->Enregistrer();
  // The memos are read a second time; nothing in between changes them, so the text stored is the
  // text checked above.
  EcrireParametreTVTS("TVTS_RAC_CHARGE", MemoRacinesCharges->toPlainText().toStdString());
  EcrireParametreTVTS("TVTS_RAC_APAYER", MemoRacinesChargesPayer->toPlainText().toStdString());
  EcrireParametreTVTS("TVTS_RAC_CHARGE_MARCHANDISE", MemoRacinesChargesMarchandises->toPlainText().toStdString());
}

}  // namespace kel
