// "Edition de l'inventaire": the choice window of the fixed-asset inventory (ranges, acquisition dates, break,
// closing date, allowances, quantity sums, orientation, notes, internal sub-total), its portrait and landscape
// forms over assets/yearend/EtatInventaire.h, and the inventory's report classes TIQREditionInventaire... that
// batch and annual-file prints create by name (prepared silently; an empty dossier loads nothing and says
// nothing). Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "assets/yearend/EtatInventaire.h"
#include "data/memtable/MemTable.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TBoutonImprimer;
class TGroupeRadioImmo;
class TKELCreerFiches;

class TFormEditionInventairePortrait : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionInventairePortrait(QWidget* Parent = nullptr) : TFormEditionInventairePortrait(false, Parent) {}
  ~TFormEditionInventairePortrait() override;
  // What the print reads while it prints; the choice window sets them before each launch.
  TOptionsInventaire Options;
  TEtatInventaire& Etat() { return *FEtat; }
  TQuickRep& Rapport();

protected:
  TFormEditionInventairePortrait(bool Paysage, QWidget* Parent);

private:
  std::unique_ptr<TEtatInventaire> FEtat;
};

class TFormEditionInventairePaysage : public TFormEditionInventairePortrait {
  Q_OBJECT
public:
  explicit TFormEditionInventairePaysage(QWidget* Parent = nullptr) : TFormEditionInventairePortrait(true, Parent) {}
};

class TFormChoixTypeInventaire : public TFicheSelectionImmo {
  Q_OBJECT
public:
  explicit TFormChoixTypeInventaire(QWidget* Parent = nullptr);
  ~TFormChoixTypeInventaire() override;

  // The two print forms, made by whoever makes the window (in the same form registry).
  TFormEditionInventairePortrait* FormPortrait = nullptr;
  TFormEditionInventairePaysage* FormPaysage = nullptr;
  TFormEditionInventairePortrait& Edition() const;

  // What showing the window does: the closing date at the exercise end (the revision date when one is set),
  // "Fiscal seulement", "Aucune", every range open to all, no quantity sums; the orientation of the settings.
  void InitialiserChoix();
  void ActiverSousTotalisation();
  // 4 preview, 1 print (the print button's report), 0 batch (no message, no preview). False when nothing was
  // produced.
  bool PreparerInventaire(int Mode);

  QCheckBox *CheckBoxToutesDates, *CheckBoxCumulQte;
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin, *MaskEditDateArrete;
  TGroupeRadioImmo *RadioGroupRupture, *RadioGroupTypeEdition, *RadioGroupOrientation, *RadioGroupNotes,
      *RadioGroupSousTotal;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;
  // The loaded assets, the print's table.
  TMemTable kbmMemTableDotations;
  // The preview of the chosen form (modal preview by default).
  std::function<void(TFormEditionInventairePortrait&)> Previsualiser;
};

// The menu item "Inventaire...": the window and both forms made in the process's form registry, the window
// shown modally.
void AfficherInventaire();

// The inventory as a registered edition: the window and its form made in the edition's own registry, the
// orientation, "Aucune", the closing date (the revision date inside the exercise and before its end, else the
// exercise end); the variants set their break and allowances and prepare silently when the dossier has assets.
class TIQREditionInventaire : public TIQREditionImmo {
public:
  explicit TIQREditionInventaire(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionImmo(std::move(Lib), IntegrerListe) {}
  // The registry empties the forms' variables: they go after it has freed the forms.
  ~TIQREditionInventaire() override;
  std::string ClassName() const override { return "TIQREditionInventaire"; }
  void Preparer() override;
  // No page when nothing was loaded.
  void Executer() override;
  TQuickRep& QuickRep() override;

protected:
  TFormChoixTypeInventaire* FChoix = nullptr;
  TFormEditionInventairePortrait* FPortrait = nullptr;
  TFormEditionInventairePaysage* FPaysage = nullptr;
  void PreparerBase(bool Paysage);
  void PreparerVariante(TRuptureInventaire Rupture, bool FiscalEco);
};

class TIQREditionInventairePaysage : public TIQREditionInventaire {
public:
  explicit TIQREditionInventairePaysage(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionInventaire(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQREditionInventairePaysage"; }
  void Preparer() override;
};

// The ten catalogued variants: orientation, break and allowances by name.
class TIQREditionInventaireVariante : public TIQREditionInventaire {
public:
  TIQREditionInventaireVariante(std::string Classe, bool Paysage, TRuptureInventaire Rupture, bool FiscalEco);
  std::string ClassName() const override { return FClasse; }
  void Preparer() override;

private:
  std::string FClasse;
  bool FPaysage;
  TRuptureInventaire FRupture;
  bool FFiscalEco;
};

// Registers the inventory's classes and the depreciation plan's by name; done when the program starts, once is
// enough.
void EnregistrerEditionsInventaire();

}  // namespace kel
