// What the add-back and deduction windows of forms 2033-B and 2058-A share (TFicheReintegDeducIS): the form year
// chooser, each box's computed and entered amounts coloured ("ROUGE_VR" for a sum to verify, red for a rebuilt
// detail that disagrees), the options of the computation kept in CALCUL_IMPOT, and the buttons "&Calcul IS",
// "&Paramètres...", "&Notice", "&Edition..." (its menu: the print, the window's own pages, the tax-credit forms) and
// "&Fermer". Each window lays out its form's boxes and says what
// its buttons open. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"

namespace kel {

class TApercuPageCerfaIS;
class TLabelMonnaie;

class TFicheReintegDeducIS : public TKELForm {
  Q_OBJECT
public:
  ~TFicheReintegDeducIS() override;

  // Shows the window modally once the revision settings are valid.
  void AfficherFeuille();
  // Loads the boxes and shows them; with PasEditionTIQR the sums-to-verify warning.
  void ChargementRegroupement(bool PasEditionTIQR);
  TApercuPageCerfaIS& ApercuPage() { return *FApercu; }
  virtual void CalculIS() = 0;
  virtual void EditionResultatFiscal() = 0;

  TLabelMonnaie* LabelCalc(const std::string& Ref) const;
  TLabelMonnaie* LabelSais(const std::string& Ref) const;
  // The options of CALCUL_IMPOT: shown by taxation letter and scale; saved on closing and before the computation
  // when changed.
  virtual void AjusterCasesACocher();
  void EnregistrerCasesACocher();

  QPushButton *BitBtnCalculIS, *BitBtnEdition, *BitBtnFermer;
  // "&Notice": the form's notice of the form year.
  QPushButton* BitBtnNotice;
  // "&Paramètres...": the corporate-tax account settings.
  QPushButton* BitBtnParametre;
  // The menu of "&Edition...": "Edition résultat fiscal...", the window's own entries, the tax-credit forms of the
  // corporate-tax window.
  QMenu* PopupMenuEdition;
  QAction* MenuItemEditionResultatFiscal;
  QCheckBox *CheckBoxCALC_TAUX_REDUIT_15, *CheckBoxCALC_DROIT_TAUX_28_2017;
  QWidget* PanelChangementMillesime;
  QComboBox* ComboBoxMillCerfa;
  QLabel* LabelDeclAnneePrec;

protected:
  // Est2058A: the tax-form pages are the normal regime's.
  TFicheReintegDeducIS(QWidget* Parent, const char* Nom, const char* Titre, bool Est2058A);

  // A bold heading over the boxes, across Largeur columns of the grid.
  void AjouterTitre(QWidget* Corps, QGridLayout& Grille, int& Ligne, const char* Texte, int Largeur);
  // A box's code label, its computed amount and, when it is entered, its entered amount, at Colonne of Ligne.
  QLabel* AjouterCode(QWidget* Corps, QGridLayout& Grille, const std::string& Ref, int Ligne, int Colonne);
  void AjouterMontants(QWidget* Corps, QGridLayout& Grille, const std::string& Ref, bool Saisi, int Ligne, int Colonne);
  // The bottom row under the boxes: the options (CreerOptions adds the window's own), the buttons, the notice
  // Notice; AjouterBoutons adds the window's own before "&Fermer". Called last by the window's constructor.
  void AjouterBoutons(const char* TexteEdition, const char* Notice);
  virtual void CreerOptions() {}
  // The window's own entries of the Edition menu, after the print; shown as the menu opens (ActualiserMenuPropre).
  virtual void AjouterMenuPropre(QMenu&) {}
  virtual void ActualiserMenuPropre() {}
  // An option of CALCUL_IMPOT: its check box and column (Texte: stored as a quoted digit).
  struct TOptionCalcul {
    QCheckBox* Case;
    const char* Colonne;
    bool Texte;
  };
  std::vector<TOptionCalcul> FOptions;
  void ChargerCasesACocher();

  // The first opening: the form year chosen or fixed, the periods of the entries' generation set.
  void showEvent(QShowEvent* Event) override;
  virtual void InitialiserPeriodes() = 0;
  // What follows the loading at the first opening.
  virtual void Ouvrir() = 0;

  // A box shown with its amounts and colours.
  void AfficherCase(const std::string& Ref, Currency Calcule, bool CalculeAVerifier, Currency Saisi, bool SaisiAVerifier,
                    bool DetailDifferent);
  // The form's boxes loaded, shown; the warning of the sums to verify (none when generated automatically).
  virtual void Charger(bool PasEditionTIQR) = 0;
  virtual void Afficher() = 0;
  virtual std::string MessageVerification() const = 0;

  QVBoxLayout* Principal;
  // What the form year's panel took of the window's height when it was hidden at the first opening (0 shown).
  int FHauteurMillesime = 0;
  std::unique_ptr<TApercuPageCerfaIS> FApercu;
  std::map<std::string, TLabelMonnaie*> FCalc, FSais;

private:
  bool FInitialise = false;
};

// The window over its form F (2058-A or 2033-B): the periods of the entries' generation, the loading and the
// warning of the sums to verify are the form's.
template <class F>
class TFicheReintegDeducISFormulaire : public TFicheReintegDeducIS {
public:
  F& Formulaire() { return *FFormulaire; }

protected:
  TFicheReintegDeducISFormulaire(QWidget* Parent, const char* Nom, const char* Titre, bool Est2058A)
      : TFicheReintegDeducIS(Parent, Nom, Titre, Est2058A), FFormulaire(std::make_unique<F>()) {}

  void InitialiserPeriodes() override { FFormulaire->GenerationES().SetPeriodes(TFormulaire2058A::PeriodesEnCours()); }
  void Charger(bool PasEditionTIQR) override { FFormulaire->ChargementRegroupement(PasEditionTIQR); }
  std::string MessageVerification() const override {
    return FFormulaire->FGenAuto ? std::string() : FFormulaire->FMessageVerification;
  }

  std::unique_ptr<F> FFormulaire;
};

}  // namespace kel
