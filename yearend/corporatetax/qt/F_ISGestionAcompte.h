// "Gestion des acomptes impôt société": the four corporate-tax instalments of year N or N+1 with their last
// generation and tele-declaration, the generation of the one chosen (refused while other users work in the
// dossier) and the preview of its pages 2571, its EDI payment, the forecast print of either year and the 28 %
// option of 2017; opened by the corporate-tax window's "Acompte IS 2571..." and by the year-end assistants'
// launcher. Qt 6 Widgets, main thread.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/instalments/GenerationAcompteIS.h"

class QMenu;
class QToolButton;

namespace kel {

class TContexte;
class TKELTable;
class TModificationFDP;
class TPrevisualisation;

// The dates of the instalments of tax year P tele-declared (GEN_EDI_TDFC of the firm, the dossier's "IS"
// reference) by instalment number 1 .. 4; Dernier is the last of the year's instalments due before P (0 to 4),
// whose declarations were filed under year P - 1.
std::map<int32_t, std::string> DatesTeledeclarationIS(int32_t P, int32_t Dernier);

class TFormISGestionAcompte : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISGestionAcompte(QWidget* Parent = nullptr);
  ~TFormISGestionAcompte() override;

  QLabel *LabelInfoIS, *LabelAnneeCloture, *LabelExNm1Diff12Mois;
  QComboBox* ComboBoxMillesime;
  QGroupBox* RadioGroupAcompte;
  std::vector<QRadioButton*> Acomptes;
  QWidget* PanelTauxIS;
  QCheckBox* CheckBoxCALC_DROIT_TAUX_28_2017;
  // Its help marker: a click shows why the box is there.
  TContexte* ContexteTxAmoindri28;
  QPushButton *XPBitBtnFermer, *XPBitBtnApercu, *XPBitBtnGeneration, *XPBitBtnGenerationEDI, *XPBitBtnBaseACompte;
  QToolButton* XPBitBtnEdition;
  QMenu* PopupMenuEdition;
  QAction *MenuItemRecapPreviAcomptesIS1, *MenuItemRecapPreviAcomptesIS2;
  std::unique_ptr<TGenerationAcompteIS> GenerationAcompteIS;

  // How the pages of an instalment are shown (the tests look at them instead): the preview by default.
  std::function<void(TPrevisualisation&)> MontrerApercu;
  // The forecast print of year N (true) or N+1 (false); the print window by default.
  std::function<void(bool AnneeN)> MontrerRecapitulatif;
  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }

  // The index of the instalment chosen, -1 when none.
  int32_t AcompteChoisi() const;
  void RafraichirListe();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void EtatBoutons();
  void LabelNm1();
  void PanelTaux28();
  void Generer();
  void Apercu();
  // The pages of instalment n of the year choice shown, open to entry when Generer.
  void AfficherPages(int32_t CodeMillesime, int32_t CodeAcompte, bool Generer);
  void PaiementEDI();
  void EcrireTaux28();

  QButtonGroup* FGroupe;
  std::vector<int32_t> ListeGestionApercu;
  int32_t SelectAcompte = -1;
  bool ExNm1Diff12Mois = false;
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::unique_ptr<TKELTable> FTableIS_BDX;
  int32_t MillesimeDeGenerationEnCours = 0, AcompteDeGenerationEnCours = 0;
};

}  // namespace kel
