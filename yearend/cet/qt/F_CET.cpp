// The CET host window and its generator (see F_CET.h).
#include "yearend/cet/qt/F_CET.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <exception>
#include <functional>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/cet/qt/AttenteCET.h"
#include "yearend/cet/qt/F_CETParam.h"
#include "yearend/cet/qt/FrameCETCFE.h"
#include "yearend/cet/qt/FrameCET_CVAE.h"
#include "yearend/cet/qt/FrameCETPlafondVA.h"
#include "yearend/cet/qt/FrameCETDegrevAct.h"
#include "yearend/framework/qt/F_ControleTravauxInventaire.h"

namespace kel {

namespace {

QString U(const char* Texte) { return QString::fromUtf8(Texte); }

// A handler's failure shown as its message instead of leaving the event loop.
void Executer(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

// The CVAE frame's entering back on leaving the scope, also when a step raised.
struct TRetablirEntree {
  bool& Drapeau;
  ~TRetablirEntree() { Drapeau = true; }
};

// A null Frame leaves Resultat as it is. Generee is combined with "and", so a later frame's
// success cannot undo an earlier failure. Resultat must have its message list, while the frame's
// may be missing.
void AjouterMessages(TORIGenRetour& Resultat, const std::string& Prefixe, const TORIGenRetour* Frame) {
  if (Frame == nullptr) return;
  Resultat.Generee = Resultat.Generee && Frame->Generee;
  if (Frame->ListMsgGen)
    for (const std::string& m : *Frame->ListMsgGen) Resultat.ListMsgGen->push_back(Prefixe + m);
}

}  // namespace

TFormCET::TFormCET(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCET");
  setFixedSize(800, 620);
  auto* principal = new QVBoxLayout(this);
  TabControlCFE = new QTabBar(this);
  TabControlCFE->setObjectName("TabControlCFE");
  // The order matters: TabControlCFEChange switches on these positions, and XPBitBtnParamClick
  // takes 1 for the CVAE tab.
  for (const char* t : {"CFE", "CVAE", "Dégrèvement CFE réduction activité", "Plafonnement en fonction de la valeur ajoutée"})
    TabControlCFE->addTab(U(t));
  TabControlCFE->setCurrentIndex(0);
  principal->addWidget(TabControlCFE);
  ZoneFrames = new QWidget(this);
  ZoneFrames->setObjectName("ZoneFrames");
  auto* zone = new QVBoxLayout(ZoneFrames);
  zone->setContentsMargins(0, 0, 0, 0);
  principal->addWidget(ZoneFrames, 1);
  PanelBouton = new QWidget(this);
  PanelBouton->setObjectName("PanelBouton");
  auto* boutons = new QHBoxLayout(PanelBouton);
  XPBitBtnParam = new QPushButton(U("&Paramètres"), PanelBouton);
  XPBitBtnParam->setObjectName("XPBitBtnParam");
  XBitBtnFermer = new QPushButton(U("&Fermer"), PanelBouton);
  XBitBtnFermer->setObjectName("XBitBtnFermer");
  boutons->addWidget(XPBitBtnParam);
  boutons->addStretch();
  boutons->addWidget(XBitBtnFermer);
  principal->addWidget(PanelBouton);

  // The frames, owned by the window, made under the wait window; the CFE one attached from the start.
  SousAttenteCET(
      "AttenteCreation",
      [this] {
        FrameCET_PlafondVA = std::make_unique<TFrameCETPlafondVA>();
        FrameCVAE = std::make_unique<TFrameCET_CVAE>();
        FrameDegrevAct = std::make_unique<TFrameCETDegrevAct>();
        FrameCFE = std::make_unique<TFrameCETCFE>();
        Attacher(FrameCFE.get());
      },
      "Chargement en cours...");
  const bool entreprise = ConnexionCollaborateur().AccesClientComptaEntWeb();
  FrameCVAE->XPBitBtnGenerationEDI1329DEF->setEnabled(!entreprise);

  // Connected once the tabs are filled and the CFE frame attached, so building the window enters
  // no frame; the first FrameEnter comes from showEvent.
  connect(TabControlCFE, &QTabBar::currentChanged, this, [this](int) { TabControlCFEChange(); });
  connect(XPBitBtnParam, &QPushButton::clicked, this, [this] { Executer([this] { XPBitBtnParamClick(); }); });
  connect(XBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  MontrerParametres = [](TFormCETParam& P) { P.ShowModal(); };
}

// The attached frame is also a Qt child of ZoneFrames. Deleted here, before the base class deletes
// its children, it leaves its parent's list and is not deleted twice.
TFormCET::~TFormCET() {
  // In the order they were made.
  FrameCET_PlafondVA.reset();
  FrameCVAE.reset();
  FrameDegrevAct.reset();
  FrameCFE.reset();
}

int TFormCET::ShowModal() { return ExecuterModal(*this); }

// A frame counts as attached when its parent is ZoneFrames; FrameAttachee relies on the same test
// and no other record is kept. The others are detached first, so the zone holds one frame at most,
// and a detached one lives on through its unique_ptr.
void TFormCET::Attacher(QWidget* Frame) {
  for (QWidget* f : Frames()) {
    if (f == nullptr || f == Frame || f->parentWidget() != ZoneFrames) continue;
    ZoneFrames->layout()->removeWidget(f);
    f->hide();
    f->setParent(nullptr);
  }
  if (Frame == nullptr || Frame->parentWidget() == ZoneFrames) return;
  // Qt hides a widget whose parent changes, hence the show() once it is in the layout.
  Frame->setParent(ZoneFrames);
  ZoneFrames->layout()->addWidget(Frame);
  Frame->show();
}

std::vector<QWidget*> TFormCET::Frames() const {
  return {FrameCFE.get(), FrameCVAE.get(), FrameDegrevAct.get(), FrameCET_PlafondVA.get()};
}

QWidget* TFormCET::FrameAttachee() const {
  for (QWidget* f : Frames())
    if (f != nullptr && f->parentWidget() == ZoneFrames) return f;
  return nullptr;
}

void TFormCET::TabControlCFEChange() {
  switch (TabControlCFE->currentIndex()) {
    case 0:
      Attacher(FrameCFE.get());
      FrameCFE->setFocus();
      FrameCFE->FrameEnter();
      break;
    case 1:
      Attacher(FrameCVAE.get());
      FrameCVAE->setFocus();
      // Held back while XPBitBtnParamClick runs, which recomputes the CVAE itself after the cap
      // frame has taken the new settings.
      if (FEntreeCVAE) FrameCVAE->FrameEnter();
      break;
    case 2:
      Attacher(FrameDegrevAct.get());
      FrameDegrevAct->setFocus();
      FrameDegrevAct->FrameEnter();
      break;
    case 3:
      Attacher(FrameCET_PlafondVA.get());
      FrameCET_PlafondVA->setFocus();
      FrameCET_PlafondVA->FrameEnter();
      break;
    default:
      // QTabBar gives -1 when it has no current tab; the zone is then left empty.
      Attacher(nullptr);
      break;
  }
}

void TFormCET::XPBitBtnParamClick() {
  // Lowered before the guard is built, which raises it again on leaving the function, even if the
  // dialog or a recalculation throws; otherwise the CVAE tab would no longer run its FrameEnter.
  FEntreeCVAE = false;
  TRetablirEntree retablir{FEntreeCVAE};
  {
    TFormCETParam parametres(this);
    MontrerParametres(parametres);
  }
  // The cap frame takes the new rate and computes its cap on it, then the CFE buttons and the CVAE shown.
  FrameCET_PlafondVA->MAJParametre();
  FrameCET_PlafondVA->MontantCFEGlobal();
  FrameCFE->GererBoutonCFE();
  // When another tab is shown the CVAE is not recomputed here; its frame is entered again through
  // FrameEnter when its tab is next chosen.
  if (TabControlCFE->currentIndex() == 1) FrameCVAE->CalculCVAE();
}

void TFormCET::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Opened from the inventory-work control, the CVAE frame does not recover the group's turnover.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TFormControleTravauxInventaire*>(w) != nullptr && w->isVisible()) FrameCVAE->FEmpecherRecupCaGrp = true;
  Executer([this] {
    setWindowTitle(U("Contribution Economique Territoriale (CET) au ") + QString::fromStdString(KELFormater::Date(DateRevision())));
    // Seeded before the CFE frame is entered below, so that the frames find their single-row
    // tables filled.
    CreerLignesUniquesCET();
    // Setting the index signals only when it changes, so the handler would run or not depending on
    // the tab left open last time. With the signal blocked and the handler called directly, the
    // CFE frame is entered exactly once.
    const QSignalBlocker bloque(TabControlCFE);
    TabControlCFE->setCurrentIndex(0);
    TabControlCFEChange();
  });
}

void TFormCET::closeEvent(QCloseEvent* Event) {
  // showEvent can set this flag but does not lower it, so it is cleared here for the next opening.
  FrameCVAE->FEmpecherRecupCaGrp = false;
  TFicheBDD::closeEvent(Event);
}

void TFormCET::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    Event->accept();
    done(mrCancel);
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

std::unique_ptr<TORIGenRetour> TOGECET::Generer() {
  auto resultat = std::make_unique<TORIGenRetour>(true);
  resultat->Generee = true;
  // Unattended, the window is never shown: its single-row tables are seeded here, else a first run on a new
  // dossier would find no row to work on.
  CreerLignesUniquesCET();
  CreerFichesCtrlInv->CreerFiche(FFormCET);
  TFormCET* f = FFormCET;
  if (f == nullptr) return resultat;
  // A frame's failure stops that frame only: unattended nobody sees a message box, so it is reported under the
  // frame's prefix and the generation is not a success.
  const auto etape = [&](const std::string& Prefixe, const std::function<void()>& Action) {
    try {
      Action();
    } catch (const std::exception& e) {
      resultat->Generee = false;
      resultat->ListMsgGen->push_back(Prefixe + e.what());
    }
  };
  etape("Plafond VA - ", [&] {
    // The frames are attached directly and not through the tab bar, so TabControlCFEChange does
    // not run and FrameEnter is called once in each step.
    f->Attacher(f->FrameCET_PlafondVA.get());
    f->FrameCET_PlafondVA->FrameEnter();
    f->FrameCET_PlafondVA->FGenAuto = true;
    // A refused verification adds its message but leaves Generee alone: a frame with nothing it
    // can generate does not by itself make the run a failure, unlike an exception.
    if (f->FrameCET_PlafondVA->VerificationPourGenerationAutomatique())
      f->FrameCET_PlafondVA->AttenteEcritureSurTraitement();
    else
      resultat->ListMsgGen->push_back("Plafond VA - " + f->FrameCET_PlafondVA->FMessageVerification);
  });
  etape("CVAE - ", [&] {
    f->Attacher(f->FrameCVAE.get());
    f->FrameCVAE->FGenAuto = true;
    f->FrameCVAE->FrameEnter();
    if (f->FrameCVAE->VerificationPourGenerationAutomatique())
      f->FrameCVAE->Generer();
    else
      resultat->ListMsgGen->push_back("CVAE - " + f->FrameCVAE->FMessageVerification);
  });
  etape("Degrèvement - ", [&] {
    f->Attacher(f->FrameDegrevAct.get());
    f->FrameDegrevAct->FGenAuto = true;
    f->FrameDegrevAct->FrameEnter();
    if (f->FrameDegrevAct->VerificationPourGenerationAutomatique())
      f->FrameDegrevAct->AttenteEcritureSurTraitement();
    else
      resultat->ListMsgGen->push_back("Degrèvement - " + f->FrameDegrevAct->FMessageVerification);
  });
  etape("CFE - ", [&] {
    f->Attacher(f->FrameCFE.get());
    f->FrameCFE->FGenAuto = true;
    f->FrameCFE->FrameEnter();
    if (f->FrameCFE->VerificationPourGenerationAutomatique())
      f->FrameCFE->AttenteEcritureSurTraitement();
    else
      resultat->ListMsgGen->push_back("CFE - " + f->FrameCFE->FMessageVerification);
  });
  // The frames own these results, so their messages are copied before DetruireFiches, after which
  // f must not be used. They come after the messages already added by the steps above, so the list
  // is not grouped by frame.
  AjouterMessages(*resultat, "Plafond VA - ", f->FrameCET_PlafondVA->FORIGenRetour.get());
  AjouterMessages(*resultat, "CVAE - ", f->FrameCVAE->FORIGenRetour.get());
  AjouterMessages(*resultat, "Degrèvement - ", f->FrameDegrevAct->FORIGenRetour.get());
  AjouterMessages(*resultat, "CFE - ", f->FrameCFE->FORIGenRetour.get());
  CreerFichesCtrlInv->DetruireFiches();
  return resultat;
}

}  // namespace kel
