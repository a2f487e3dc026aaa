// The windows of the generic interface run on Qt 6 Widgets: the run window "Interface générique"
// (TFormInterfGeneriqueExec) and the erase window "Effacement des données" (TFormInterfGenEffacement). Their
// state and rules are those of integration/generique (U_InterfaceGeneriqueExec.h, U_EffacementGenerique.h):
// these classes show that state, carry the user's input to it and run the windows the rules call for (the
// erase window, the error list in its continue form, the account-control print). The batch program never
// links them: its ".TXT"/".CSV" step drives the same rules on their defaults. Main thread.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>
#include <string>

#include "integration/generique/U_EffacementGenerique.h"
#include "integration/generique/U_InterfaceGeneriqueExec.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormInterfGenEffacement : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormInterfGenEffacement(QWidget* Parent = nullptr);

  // Lays the two groups out from Logique (the prior-exercises group as the run window set it), then shows
  // the window modally; OK once the erase is done, Cancel when closed by its title bar.
  int ShowModal();

  TEffacementGenerique Logique;
  QGroupBox* RadioGroupEffN;
  QRadioButton* RadioEffN[2];
  QGroupBox* RadioGroupEffAnterieurs;
  QRadioButton* RadioEffAnterieurs[2];
  QPushButton* BitBtnContinuer;

private:
  void BitBtnContinuerClick();
};

class TFormInterfGeneriqueExec : public TFicheBDD {
  Q_OBJECT
public:
  // The erase window is the registry's, created with this one.
  explicit TFormInterfGeneriqueExec(TFormInterfGenEffacement& Effacement, QWidget* Parent = nullptr);
  ~TFormInterfGeneriqueExec() override;

  // Puts the path into both file fields and shows the window modally; Cancel when there is no interface to
  // run or the window was closed by its title bar.
  int AfficherFeuille(const std::string& CheminFichierImport);
  // The showing without a given path (the tabs follow the interface).
  int ShowModal();

  TInterfaceGeneriqueExec& Logique() { return *FLogique; }

  QLabel* LabelNomInterface;
  QPushButton* XPBitBtnSelectInterface;
  QLabel* LabelCommentaire;
  QCheckBox* CheckBoxGeneral;
  QTabWidget* PageControlFichiers;
  QWidget* TabSheetBalance;
  QWidget* TabSheetJournaux;
  QLineEdit* EditFichierBalance;
  QPushButton* BitBtnSelectionBalance;
  QLabel* LabelCodeJournal;
  QLineEdit* EditCodeJournal;
  QLineEdit* MaskEditDateReprise;
  QCheckBox* CheckBoxRemplacerIntitules;
  QCheckBox* CheckBoxLongueurBalance;
  QLineEdit* EditFichierJournaux;
  QPushButton* BitBtnSelectionJournaux;
  QCheckBox* CheckBoxRepriseHistorique;
  QCheckBox* CheckBoxLongueurJournaux;
  QCheckBox* CheckBoxPiecesJointes;
  QPushButton* BitBtnImporter;
  QPushButton* BitBtnFermer;

  // The hint of both account-length boxes and of the attachments box.
  static std::string HintLongueur();
  static std::string HintPiecesJointes();

protected:
  // Escape is "&Fermer" (OK); only the title bar closes with Cancel.
  void keyPressEvent(QKeyEvent* Event) override;

private:
  class TLogiqueFenetre;
  int Montrer();
  void AfficherEtat();
  void LireSaisie();
  void BitBtnImporterClick();
  void XPBitBtnSelectInterfaceClick();
  void ChoisirFichier(QLineEdit* Edit, const char* Valeur);

  TFormInterfGenEffacement& FEffacement;
  std::unique_ptr<TInterfaceGeneriqueExec> FLogique;
};

}  // namespace kel
