// The dialogs the follow-up of the filings reads reports through: the choice of files in one folder with a
// check list (TFormChoixFichierListeCheck, driven by the component TChoixFichierListeCheck), and the reading
// of the portals' reports over a period (TFormLectureCRWSJDC, "Comptes-rendus par WebService "). Qt 6
// Widgets; main thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormChoixFichierListeCheck : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormChoixFichierListeCheck(QWidget* Parent = nullptr);

  std::string FiltreFichier = "*.*", ExclusionFichier, CheminRecherche;
  bool MultiSelection = true;
  std::vector<std::string> ListeFichiers;

  // Clears the result, fills the list from the folder; then shows the dialog modally (Executer).
  void Preparer(const std::string& TitreFenetre, const std::string& TexteBoutonValider);
  void RemplirListe();
  bool Executer();
  // "&Valider": the folder shown and the ticked names.
  void Valider();

  QLineEdit* EditRepertoire;
  QPushButton* BtnRepertoire;
  QListWidget* ListeCheck;
  QLabel* StatusBar;
  QPushButton *BtnRafraichir, *BtnValider, *BtnFermer;
  QCheckBox* CheckBoxToutSelectionner;

protected:
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void MajStatut();
};

// The component: its properties go to its dialog on Executer.
class TChoixFichierListeCheck {
public:
  TChoixFichierListeCheck();
  ~TChoixFichierListeCheck();
  std::string TexteBoutonValider = "&Valider", TitreFenetre, FiltreFichier = "*.*", ExclusionFichier, CheminRecherche;
  bool MultiSelection = true;
  // True when the user validated; ListeFichiers then holds the ticked names and CheminRecherche their folder.
  bool Executer();
  const std::vector<std::string>& ListeFichiers() const { return FForm->ListeFichiers; }
  TFormChoixFichierListeCheck& Form() { return *FForm; }

private:
  std::unique_ptr<TFormChoixFichierListeCheck> FForm;
};

// What the portal report dialog asks its reader.
struct TDemandeLectureCRWS {
  bool JeDeclare = false;
  bool NonRecuperes = true;
  TDateTime Debut = 0, Fin = 0;
  std::string NomEditeur, NomLogiciel;
  bool UtilJDCDosCompta = false;
};

class TFormLectureCRWSJDC : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormLectureCRWSJDC(QWidget* Parent = nullptr);

  std::string FNomEditeur = "Praxova", FNomLogiciel = "Ledgora";
  bool FUtilJDCDosCompta = false;

  // Prepares the dialog for the firm's portal on the day given (today by default), then shows it modally.
  void Preparer(TDateTime Jour = 0);
  void AfficherFeuille();
  // "&Lecture": false, with the message, when the start is after the end.
  bool LectureClick();

  // Runs the portal's reader in a wait window (the portals' readers by default; tests put theirs).
  static std::function<void(const TDemandeLectureCRWS&)> LireRapports;

  QLabel* LabelLogo;
  QWidget* GroupBoxTypeLecture;
  QRadioButton *RadioNonRecuperes, *RadioTous;
  QLineEdit *EditDateDebut, *EditDateFin;
  QPushButton *BtnLecture, *BtnAnnuler;

private:
  bool FJeDeclare = false;
};

}  // namespace kel
