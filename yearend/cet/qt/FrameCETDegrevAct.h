// TFrameCETDegrevAct, the reduced-activity relief page of the CET host form: the imposition and reference years, the
// CFE base totals of the establishments with their variations, the assessments, the relief of each year the exercise
// touches and its share (boxes N-1 and N with their month counts and accounts, stored in CET_REDUC_ACT), the entries
// "ORI_DACT" (preview, matching, unattended run for the host's generator), their viewing and deletion. The rules are
// yearend/cet/EcrituresDegrevActCET.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "ui/qt/KELFormes.h"
#include "yearend/cet/EcrituresDegrevActCET.h"

namespace kel {

class TFormCET_EditionDegrevAct;
class TFormCET_PlafonVAEtab;

class TFrameCETDegrevAct : public TFrame {
  Q_OBJECT
public:
  explicit TFrameCETDegrevAct(QWidget* Parent = nullptr);
  ~TFrameCETDegrevAct() override;

  // Index 0: year N-1, 1: year N (2: N+1 for the years and bases).
  std::array<QLabel*, 3> LabelAnneeImposition{}, LabelAnneeReference{}, LabelBase{};
  std::array<QLabel*, 2> LabelVariation{}, LabelMontantVariation{}, LabelResultat{}, LabelAvis{}, LabelMontantAvis{}, LabelFormule{};
  std::array<QPushButton*, 3> XPBitBtnN{};      // the bases' "..."
  std::array<QPushButton*, 2> XPBitBtnAvis{};   // the assessments' "..."
  std::array<QGroupBox*, 2> GroupBox{};  // GroupBoxN_1, GroupBoxN
  std::array<QLabel*, 2> LabelMontant{}, LabelPartExercice{}, LabelProratise{};
  std::array<QLineEdit*, 2> EditNbMois{};
  std::array<QSpinBox*, 2> UpDownNbMois{};
  std::array<QLineEdit*, 2> EditCompteDebit{}, EditCompteCredit{};
  std::array<QPushButton*, 2> XPBitBtnCompteDebit{}, XPBitBtnCompteCredit{};
  QPushButton *XPBitBtnEdition, *XPBitBtnEcriture, *XPBitBtnVisuEcr, *XPBitBtnSupprEcr;
  QMenu* MenuEcriture;
  QAction *MenuItemCreation, *MenuItemRapprochement;

  // Host protocol.
  void FrameEnter();
  void CalculerDegrevement();
  bool VerificationPourGenerationAutomatique();
  void AttenteEcritureSurTraitement();
  void ActualiserBoutons();
  bool FGenAuto = false;
  bool Ecriture = true;
  std::unique_ptr<TORIGenRetour> FORIGenRetour;
  std::string FMessageVerification;
  const TEcranDegrevAct& Ecran() const { return FEcran; }

  // Both month edits stored, then recomputed.
  void EnregistrerNbMois();
  void MenuItemCreationClick();
  void MenuItemRapprochementClick();
  void XPBitBtnVisuEcrClick();
  void XPBitBtnSupprEcrClick();
  void XPBitBtnEditionClick();
  // The establishments' grid for the bases or the assessments, then recomputed.
  void XPBitBtnNClick();
  void XPBitBtnAvisN_1Click();
  std::function<void(TFormCET_PlafonVAEtab& Grille, int Mode, int Masque)> MontrerEtablissements;
  // How the print is shown (the tests read it back).
  std::function<void(TFormCET_EditionDegrevAct& Edition)> MontrerEdition;
  void ChoisirCompte(bool AnneeN, bool Credit);
  // The accounts among the roots; the chosen one in Compte; false when nothing is chosen (the tests answer it).
  std::function<bool(const std::vector<std::string>& Racines, std::string& Compte)> ChoisirCompteDansListe;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  TSaisiesDegrevAct Saisies() const;
  TEcranDegrevAct FEcran;
  bool FChargement = false;
};

}  // namespace kel
