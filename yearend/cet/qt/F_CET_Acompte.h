// TFormCET_Acompte, "Gestion des acomptes": the due dates of the CVAE instalments around the current exercise and
// the reference exercise, the generation of the statement 1329-AC of a due date into CFE_1329 and the preview of
// its three pages (with the form-filling window for a generation, the "REPORT=" cells stored back, an edit
// computing the instalment again), the instalment entry (preview or reconciliation), its viewing and deletion,
// and the hand-off to the EDI payment window. The rules are yearend/cet/AcomptesCVAE.h's. Qt 6 Widgets, main
// thread.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/cet/AcomptesCVAE.h"

namespace kel {

class TPrevisualisation;
class TModificationFDP;
class TFormEDIPAYE;
class TFormPrev;

class TFormCET_Acompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCET_Acompte(QWidget* Parent = nullptr);
  ~TFormCET_Acompte() override;

  // The data of Part of the CVAE frame: References filled by "Acomptes..." before the window is shown.
  TAcomptesCVAE Donnees;
  std::array<TExerciceReferenceCVAE, 3> Exercices;
  std::set<int> NonConcernes;
  int32_t MillesimeLiasse = 0;
  bool Ecriture = true;

  QLabel* ContexteAcompte;
  QGroupBox* RadioGroupAcompte;
  std::vector<QRadioButton*> BoutonsAcomptes;
  QGroupBox* RadioGroupChoixEx;
  std::array<QRadioButton*, 3> BoutonsExercices{};
  QPushButton *XPBitBtnGeneration, *XPBitBtnApercu, *XPBitBtnGenerationEDI, *CBoutonListeEcriture, *XPBitBtnVisuEcr,
      *XPBitBtnSuppEcr, *XPBitBtnFermer;
  QMenu* PopupMenuEcriture;
  QAction *MenuItemCreation, *MenuItemRapprochement;

  // The lists rebuilt from the frame's figures and the store.
  void FormShow();
  void ChargerAcomptes();
  void RemplirExercicesReference();
  void ChoisirExerciceReference();
  void MettreAJourBoutons();
  int AcompteSelectionne() const;
  int ExerciceSelectionne() const;

  void XPBitBtnGenerationClick();
  void XPBitBtnApercuClick();
  void MenuItemCreationClick();
  void MenuItemRapprochementClick();
  void XPBitBtnVisuEcrClick();
  void XPBitBtnSuppEcrClick();
  void XPBitBtnGenerationEDIClick();

  TPrevisualisation& Previsualisation1329() { return *FPrevisualisation; }
  TModificationFDP& ModificationFDP1329() { return *FModificationFDP; }
  // How the pages, the pending entry and the EDI payment window are shown (the tests look at them instead).
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu;
  std::function<void(TGenererEcritureAssistant& Gen, bool Ecriture)> MontrerEcriture;
  std::function<void(TFormEDIPAYE& Fenetre)> MontrerEDIPAYE;

private:
  void Generer(bool Calculer);
  void AttenteEcritureSurTraitement();
  void PreparerPage(TFormPrev& Moniteur);
  void PreparerReports(TFormPrev& Moniteur);
  std::string EcheanceSelectionnee() const;

  QButtonGroup* FGroupeAcomptes;
  QButtonGroup* FGroupeExercices;
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
};

}  // namespace kel
