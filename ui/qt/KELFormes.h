// The base forms every window of the program derives from, the zoom setting, and the one runner of modal
// forms.
//
// TKELFormAbstraite scales a form by the user's zoom step; Qt already applies the screen's own factor
// (device pixel ratio), so only the zoom step (106/96, ...) is applied to the font and the designed size,
// while the densities are computed, as the program has always shown them, with ppi = 96 x ratio.
// Modal results are the program's integers (mrOk 1, mrCancel 2, ...): closing by Escape or the title bar
// answers 2. Every way a form closes (the title bar, close(), Escape, accept, a result from code) asks the
// form's close query first, then runs its closing steps (its closeEvent) once: a refusal by either keeps it
// open, the modal run going on. Qt itself sends no close event to a dialog closed through done().
// A form's name (objectName) is spelt exactly as the macros, the registry sections and the help
// keys spell it. Main thread only.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Couleurs.h"
#include "ui/KELModal.h"

namespace kel {

struct TValeurZoom {
  int32_t Valeur;
  const char* Texte;
};

class TKELFormAbstraite;

// The stored zoom ("ZoomAppli" under the per-user "Software\VELTA-ROMIS\Global") in four fixed steps.
class KELZoom {
public:
  KELZoom() = delete;
  static const std::vector<TValeurZoom>& Pas();
  // The step whose text equals the stored value exactly; the first step when none does.
  static TValeurZoom ObtenirZoomEnCours();
  // One step up, one step down, back to "100"; the form, when given, is rescaled at once.
  static void Zoomer(TKELFormAbstraite* Form);
  static void DeZoomer(TKELFormAbstraite* Form);
  static void Reinitialiser(TKELFormAbstraite* Form);

private:
  static void EcrireZoom(const std::string& Texte);
};

// A colour of the program (0x00BBGGRR, system colours resolved) as Qt draws it.
QColor CouleurQt(TColor Couleur);

// Pixels per inch of the screen the widget lies on (the primary screen when it has none yet): 96 x ratio.
int PixelsParPouceEcran(const QWidget* Widget);

class TKELFormAbstraite : public QDialog {
  Q_OBJECT
public:
  explicit TKELFormAbstraite(QWidget* Parent = nullptr);

  // The density of the zoom step at a 96-dpi screen (96, 106, 115 or 120).
  virtual double ObtenirZoomEnCours() const = 0;
  // Zoom step x screen ppi / 96 / 100 (zoom "100" at 96 dpi: 0.96).
  static double RecupererZoom();
  // Lays the form out as at Round(zoom x NewPPI / 96) pixels per inch; a value beyond 32 bits raises
  // ERangeError.
  virtual void ScaleForPPI(int NewPPI);
  // The density the form is laid out at (96 until the first scaling).
  int PixelsPerInch() const { return FPixelsPerInch; }
  // Escape and the title bar close answer Cancel (2), as the program's dialogs always did.
  void reject() override;
  // Closes a form from code with a result: a queued done(), so the caller's event handler finishes first.
  void FermerAvecResultat(int Resultat);
  int Tag = 0;

  // The close query: Sender is the form that is closing (the handler may be another form's, handed on, as a
  // data form hands its own to the report preview it opens); CanClose comes in true.
  using TCloseQueryEvent = std::function<void(TKELFormAbstraite& Sender, bool& CanClose)>;
  TCloseQueryEvent OnCloseQuery;
  // Asks OnCloseQuery; true when the form may close (always without a handler).
  bool CloseQuery();
  // Asks the close query of a shown form before it closes.
  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;
  bool event(QEvent* Event) override;
  // The end of every form's closing steps: the closing goes on (a derived form that refuses ignores the
  // event instead of calling it).
  void closeEvent(QCloseEvent* Event) override;
  // True while done() (Escape, accept, a result from code) runs the form's closing steps; false for the
  // title bar and close().
  bool FermetureParResultat() const { return FFermetureParDone; }

private:
  bool EvenementForme(QEvent* Event);
  int FPixelsPerInch = 96;
  bool FFermetureParDone = false;   // done() is running the closing steps
  bool FQuestionPosee = false;      // a close event is being handled: the close query was asked
  double FTaillePolice = 0;   // designed point size, taken at the first scaling
  QSize FTailleConcue;        // designed size, taken at the first scaling
};

class TKELForm : public TKELFormAbstraite {
  Q_OBJECT
public:
  using TKELFormAbstraite::TKELFormAbstraite;
  double ObtenirZoomEnCours() const override;
  // Valeur scaled by the form's current density: Round(Valeur x Round(ppi x 100 / 96) / 100).
  int AdapterZoom(int Valeur) const;
};

// A container whose controls the background-colour walk of TFicheMacro also visits (the class library's
// frames).
class TFrame : public QFrame {
  Q_OBJECT
public:
  using QFrame::QFrame;

protected:
  // While a theme is in force the frame's controls are adapted to it before each painting.
  void paintEvent(QPaintEvent* Event) override;
};

class TFicheMacro : public TKELForm {
  Q_OBJECT
public:
  // The walk over the form's controls (background colour, component names) runs in ApresCreation(),
  // which a derived form calls once its controls exist (the designed form is loaded then).
  explicit TFicheMacro(QWidget* Parent = nullptr);
  void ApresCreation();

  // Plays the form's macro section (the player registers itself; without a running macro nothing).
  void ExecuterMacro(uint32_t HandleMRVMacro);
  using TLecteurMacro = std::function<void(TFicheMacro& Fiche, uint32_t Handle)>;
  static void DefinirLecteurMacro(TLecteurMacro Lecteur);
  static bool LecteurMacroInstalle();

  bool FGererMacros = true;
  bool Activation = false;

protected:
  virtual void Activate();
  virtual void KeyDown(QKeyEvent* Event);
  void keyPressEvent(QKeyEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  void ParcourirComposants(QObject* Parent, bool CouleurFond, const QColor& Couleur, bool Noms);
  void AfficherNomComposant();
};

// A QDialog seen by the modal runner of the program (ui/KELModal.h).
class TFormeModaleQt : public IFormeModale {
public:
  explicit TFormeModaleQt(QDialog& Form) : FForm(Form) {}
  std::string NomForme() const override { return FForm.objectName().toStdString(); }
  int ExecuterModal() override { return FForm.exec(); }

private:
  QDialog& FForm;
};

// The runner of a program with an operator: exec().
class TExecuteurModalQt : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
};

// Every modal run of a Qt form goes through here (queued answers, then the runner in force).
int ExecuterModal(QDialog& Form);
// Registers the Qt runner; a program with windows calls it once its QApplication exists.
void InstallerExecuteurModalQt();

}  // namespace kel
