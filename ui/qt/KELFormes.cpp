// Base forms, zoom steps and the modal runner (see KELFormes.h).
#include "ui/qt/KELFormes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <limits>

#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/D_Theme.h"
#include "ui/qt/ThemeQt.h"

namespace kel {

namespace {

const char* const CleGlobale = "Software\\VELTA-ROMIS\\Global";
const char* const EntreeZoom = "ZoomAppli";

// Nearest integer, halves to the even neighbour; beyond 32 bits a range error.
int32_t ArrondirPair32(double x, const char* fonction) {
  double r = std::nearbyint(x);
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    throw ERangeError(std::string(fonction) + " : valeur hors limites");
  return static_cast<int32_t>(r);
}

TFicheMacro::TLecteurMacro& LecteurMacro() {
  static TFicheMacro::TLecteurMacro lecteur;
  return lecteur;
}

void PeindreFond(QWidget* w, const QColor& couleur) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, couleur);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// ---- KELZoom ------------------------------------------------------------------------------------------

const std::vector<TValeurZoom>& KELZoom::Pas() {
  static const std::vector<TValeurZoom> pas = {{96, "100"}, {106, "110"}, {115, "120"}, {120, "125"}};
  return pas;
}

TValeurZoom KELZoom::ObtenirZoomEnCours() {
  std::string texte = KELRegistre::Lire(HKEY_CURRENT_USER, CleGlobale, EntreeZoom);
  if (texte.empty()) texte = "100";
  for (const TValeurZoom& p : Pas())
    if (texte == p.Texte) return p;
  return Pas().front();
}

void KELZoom::EcrireZoom(const std::string& Texte) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleGlobale, EntreeZoom, Texte);
}

void KELZoom::Zoomer(TKELFormAbstraite* Form) {
  const auto& pas = Pas();
  TValeurZoom z = ObtenirZoomEnCours();
  for (size_t i = 0; i + 1 < pas.size(); ++i)
    if (pas[i].Valeur == z.Valeur) {
      EcrireZoom(pas[i + 1].Texte);
      if (Form) Form->ScaleForPPI(PixelsParPouceEcran(Form));
      return;
    }
}

void KELZoom::DeZoomer(TKELFormAbstraite* Form) {
  const auto& pas = Pas();
  TValeurZoom z = ObtenirZoomEnCours();
  for (size_t i = 1; i < pas.size(); ++i)
    if (pas[i].Valeur == z.Valeur) {
      EcrireZoom(pas[i - 1].Texte);
      if (Form) Form->ScaleForPPI(PixelsParPouceEcran(Form));
      return;
    }
}

void KELZoom::Reinitialiser(TKELFormAbstraite* Form) {
  EcrireZoom("100");
  if (Form) Form->ScaleForPPI(PixelsParPouceEcran(Form));
}

QColor CouleurQt(TColor Couleur) {
  TColor c = ColorToRGB(Couleur);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int PixelsParPouceEcran(const QWidget* Widget) {
  QScreen* ecran = Widget ? Widget->screen() : nullptr;
  if (!ecran) ecran = QGuiApplication::primaryScreen();
  double ratio = ecran ? ecran->devicePixelRatio() : 1.0;
  return ArrondirPair32(96.0 * ratio, "PixelsParPouceEcran");
}

// ---- TKELFormAbstraite ----------------------------------------------------------------------------------

TKELFormAbstraite::TKELFormAbstraite(QWidget* Parent) : QDialog(Parent) {}

double TKELFormAbstraite::RecupererZoom() {
  return KELZoom::ObtenirZoomEnCours().Valeur * static_cast<double>(PixelsParPouceEcran(nullptr)) / 96.0 / 100.0;
}

void TKELFormAbstraite::ScaleForPPI(int NewPPI) {
  int32_t densite = ArrondirPair32(ObtenirZoomEnCours() * NewPPI / 96.0, "TKELFormAbstraite.ScaleForPPI");
  if (FTaillePolice <= 0) {
    FTaillePolice = font().pointSizeF();
    FTailleConcue = size();
  }
  FPixelsPerInch = densite;
  // Qt has already applied the screen's factor: only the zoom part of the density is applied here.
  double facteur = static_cast<double>(densite) / NewPPI;
  if (FTaillePolice > 0) {
    QFont f = font();
    f.setPointSizeF(FTaillePolice * facteur);
    setFont(f);
  }
  if (!isMaximized() && FTailleConcue.isValid())
    resize(static_cast<int>(std::lround(FTailleConcue.width() * facteur)),
           static_cast<int>(std::lround(FTailleConcue.height() * facteur)));
}

void TKELFormAbstraite::showEvent(QShowEvent* Event) {
  // A maximised form keeps the maximised geometry: ScaleForPPI leaves its size alone.
  ScaleForPPI(PixelsParPouceEcran(this));
  QDialog::showEvent(Event);
}

void TKELFormAbstraite::reject() { done(mrCancel); }

bool TKELFormAbstraite::CloseQuery() {
  bool peutFermer = true;
  if (OnCloseQuery) OnCloseQuery(*this, peutFermer);
  return peutFermer;
}

bool TKELFormAbstraite::event(QEvent* Event) {
  // What the form's own handlers raise (a key, its activation, its closing steps) is told, as the program's
  // message loop always told it, instead of leaving Qt's event dispatch; closing steps that fail keep the form
  // open, with what it shows. The end of the program goes on to the main block.
  try {
    return EvenementForme(Event);
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    if (Event->type() == QEvent::Close) Event->ignore();
    if (!dynamic_cast<const EAbort*>(&e)) KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return true;
  }
}

bool TKELFormAbstraite::EvenementForme(QEvent* Event) {
  // The title bar or close(): the close query comes before the form's closing steps, which then end in
  // reject() (QDialog::closeEvent), where it is not asked again.
  if (Event->type() != QEvent::Close || FFermetureParDone || FQuestionPosee || !isVisible())
    return QDialog::event(Event);
  if (!CloseQuery()) {
    Event->ignore();
    return true;
  }
  FQuestionPosee = true;
  bool traite = false;
  try {
    traite = QDialog::event(Event);
  } catch (...) {
    FQuestionPosee = false;
    throw;
  }
  FQuestionPosee = false;
  return traite;
}

void TKELFormAbstraite::closeEvent(QCloseEvent* Event) {
  if (FFermetureParDone) {
    // done() hides the form with its own result.
    Event->accept();
    return;
  }
  QDialog::closeEvent(Event);
}

void TKELFormAbstraite::done(int Resultat) {
  // A hidden form has nothing to close: it is not asked. Within a close event (or a closing step that
  // closes the form again) the question and the steps have run.
  if (!isVisible() || FQuestionPosee || FFermetureParDone) {
    QDialog::done(Resultat);
    return;
  }
  if (!CloseQuery()) return;
  // Escape, accept, a result from code: Qt sends the form no close event of its own, so its closing steps
  // are run here before it hides.
  QPointer<TKELFormAbstraite> form(this);
  QCloseEvent fermeture;
  FFermetureParDone = true;
  try {
    QCoreApplication::sendEvent(this, &fermeture);
  } catch (...) {
    if (form) form->FFermetureParDone = false;
    throw;
  }
  if (!form) return;
  FFermetureParDone = false;
  if (!fermeture.isAccepted() || !isVisible()) return;
  QDialog::done(Resultat);
}

void TKELFormAbstraite::FermerAvecResultat(int Resultat) {
  QPointer<TKELFormAbstraite> form(this);
  QTimer::singleShot(0, this, [form, Resultat] {
    if (form) form->done(Resultat);
  });
}

// ---- TKELForm --------------------------------------------------------------------------------------------

double TKELForm::ObtenirZoomEnCours() const { return KELZoom::ObtenirZoomEnCours().Valeur; }

int TKELForm::AdapterZoom(int Valeur) const {
  int64_t p = ArrondirPair32(PixelsPerInch() * 100.0 / 96.0, "TKELForm.AdapterZoom");
  return ArrondirPair32(static_cast<double>(static_cast<int64_t>(Valeur) * p) / 100.0, "TKELForm.AdapterZoom");
}

// ---- TFicheMacro ---------------------------------------------------------------------------------------------

TFicheMacro::TFicheMacro(QWidget* Parent) : TKELForm(Parent) {
  if (KELMacro::ModeNomsComposants()) {
    // F10 must reach the form before its controls.
    auto* raccourci = new QShortcut(QKeySequence(Qt::Key_F10), this);
    raccourci->setObjectName("");
    raccourci->setContext(Qt::WindowShortcut);
    connect(raccourci, &QShortcut::activated, this, [this] { AfficherNomComposant(); });
  }
}

void TFicheMacro::ApresCreation() {
  int32_t fond = KELMacro::CouleurFond();
  bool couleur = fond != 0 && palette().color(QPalette::Window) == QApplication::palette().color(QPalette::Window);
  QColor c = CouleurQt(fond);
  if (couleur) PeindreFond(this, c);
  ParcourirComposants(this, couleur, c, KELMacro::ModeNomsComposants());
}

void TFicheMacro::ParcourirComposants(QObject* Parent, bool CouleurFond, const QColor& Couleur, bool Noms) {
  // children() keeps creation order, which is the order the class library walked its components in. The
  // form owns every control laid on it, whatever panel or group box holds it, so the walk goes down into
  // them (not into another window); a frame owns its own controls, walked only with a background colour.
  for (QObject* o : Parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->isWindow() && !qobject_cast<QMenu*>(o)) continue;
    auto* cadre = qobject_cast<TFrame*>(o);
    if (!o->objectName().startsWith("qt_")) {  // not one of Qt's own parts of a control
      if (CouleurFond) {
        if (auto* onglets = qobject_cast<QTabWidget*>(o)) {
          if (onglets->tabPosition() == QTabWidget::North && !onglets->documentMode()) onglets->setDocumentMode(true);
        } else if (auto* groupe = qobject_cast<QGroupBox*>(o)) {
          PeindreFond(groupe, Couleur);
        } else if (auto* panneau = qobject_cast<QFrame*>(o); panneau && panneau->metaObject() == &QFrame::staticMetaObject) {
          PeindreFond(panneau, Couleur);
        }
      }
      if (Noms) {
        if (auto* menu = qobject_cast<QMenu*>(o)) {
          for (QAction* a : menu->actions())
            if (!a->isSeparator() && !a->objectName().isEmpty())
              a->setText(QString("%1 (%2)").arg(a->text(), a->objectName()));
        } else if (w && !w->objectName().isEmpty()) {
          // A Qt hint is always shown when it is not empty: every control then shows its name.
          w->setToolTip(w->objectName());
        }
      }
    }
    if (cadre) {
      if (CouleurFond) ParcourirComposants(cadre, CouleurFond, Couleur, Noms);
    } else if (w && !w->isWindow()) {
      ParcourirComposants(w, CouleurFond, Couleur, Noms);
    }
  }
}

void TFicheMacro::AfficherNomComposant() {
  std::string nom = objectName().toStdString();
  AfficherMessage(nom, mtInformation, mbOKSeul);
  if (QClipboard* pp = QGuiApplication::clipboard()) pp->setText(QString::fromStdString(nom));
}

void TFicheMacro::KeyDown(QKeyEvent* Event) {
  if (KELMacro::ModeNomsComposants() && Event->key() == Qt::Key_F10) {
    AfficherNomComposant();
    Event->accept();
    return;
  }
  TKELForm::keyPressEvent(Event);
}

void TFicheMacro::keyPressEvent(QKeyEvent* Event) { KeyDown(Event); }

void TFicheMacro::changeEvent(QEvent* Event) {
  TKELForm::changeEvent(Event);
  // What the activation raises (a macro line that cannot be played) is told by the form's event handling.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

void TFicheMacro::Activate() {
  if (FGererMacros) ExecuterMacro(0);
}

void TFicheMacro::ExecuterMacro(uint32_t HandleMRVMacro) {
  if (!KELMacro::MacroEnCours() || !LecteurMacro() || Activation) return;
  Activation = true;
  try {
    LecteurMacro()(*this, HandleMRVMacro);
  } catch (...) {
    Activation = false;
    throw;
  }
  Activation = false;
}

void TFicheMacro::DefinirLecteurMacro(TLecteurMacro Lecteur) { LecteurMacro() = std::move(Lecteur); }
bool TFicheMacro::LecteurMacroInstalle() { return static_cast<bool>(LecteurMacro()); }

// ---- TFrame ---------------------------------------------------------------------------------------------------

void TFrame::paintEvent(QPaintEvent* Event) {
  if (TEtatTheme::EstThemeActif()) AdapterFormeAuTheme(this);
  QFrame::paintEvent(Event);
}

// ---- Modal runs -----------------------------------------------------------------------------------------------

int ExecuterModal(QDialog& Form) {
  TFormeModaleQt forme(Form);
  return KELModal::Executer(forme);
}

void InstallerExecuteurModalQt() { KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalQt>()); }

}  // namespace kel
