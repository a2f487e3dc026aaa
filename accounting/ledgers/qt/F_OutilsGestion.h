// The management tools' window "Outils de gestion": the period (with the exercise list and "Arrêter les années
// antérieures au ..."), the detail shown and the proration, then "&Ok" computes the groupings of the tool's
// documents with the booklet's engine into "TMP_REGROUP" over the chosen period and its comparison periods, and
// previews the documents, each stamped "PROJET"; a detail document's statement is computed into "TMP_TSIG" as it
// is printed. The rules without Qt are accounting/ledgers/OutilsGestion.h. Main thread; a dossier open.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/OutilsGestion.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TCChampDynamique;
class TFormPrev;
class TGenerationED;
class TGenerationES;
class TPrevisualisation;

class TFormOutilsGestion : public TFicheBDD {
public:
  explicit TFormOutilsGestion(QWidget* Parent = nullptr);
  ~TFormOutilsGestion() override;

  // The tool set, then the window modally.
  void AfficherTSIG();
  void AfficherChiffresCles();
  void AfficherActifPassif();
  void AfficherCompteResultat();
  // The tool set (caption, detail and proration controls) without showing the window.
  void Preparer(TAppelOG Appel);

  // The period of the exercise list's item; a date edit left (false after "Date incorrecte !").
  void ComboBoxAnneeChange();
  bool MaskEditDebutExit(QLineEdit* Edit);
  // "&Ok": false when the dates are refused ("Dates incorrectes !").
  bool BitBtnOkClick();

  TAppelOG TypeAppelOG = OGTsig;
  TPeriodes Per{};
  // Per document of the preview: its detail statement's code, empty for a statement.
  std::vector<std::string> ListeConstEtats;
  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  TGenerationES& GenEs() { return *FGenEs; }
  // What "&Ok" does with the documents once computed: the preview shown, by default.
  std::function<void(TPrevisualisation&)> Sortir;

  QLineEdit *MaskEditDebut, *MaskEditFin;
  QComboBox* ComboBoxAnnee;
  QCheckBox *CheckBoxExerciceEntier, *CheckBoxProratiser;
  QWidget *PanelCocheDetail, *PanelProrata;
  QRadioButton* RadioDetail[3];  // "Pas de détail ", "Sans compte ", "Avec compte"
  QSpinBox* UpDownNbMois;  // the number of months of "Proratiser sur", 0 to 99
  QLabel* LabelMois;
  QPushButton *BitBtnOk, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void FormShow();
  void MajLibelleExerciceEntier();
  void SurAvantImprimerEtat(TFormPrev& Moniteur);
  void SurApresChargement(TFormPrev& Moniteur);
  void SurApresChargementEtat(TFormPrev& Moniteur);
  void SurEvaluerDynas(TFormPrev& Moniteur, TCChampDynamique& Champ);

  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TGenerationES> FGenEs;
  std::unique_ptr<TGenerationED> FGenerationED;
  bool FVariante2025 = false;
};

}  // namespace kel
