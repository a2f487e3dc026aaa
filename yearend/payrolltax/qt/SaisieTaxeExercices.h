// What the apprenticeship-tax and construction-effort windows share (TFicheSaisieTaxeExercices): two exercise
// columns side by side, the amount already paid of each compared with the lines ticked in the charge-account
// analysis (yellow when they differ), the buttons "Paramètres...", "Edition...", the menu "Ecriture" and the buttons
// of the stored entry, and the question on closing after a change. Each window lays out its own lines and amounts,
// its settings and print, and the entry its amounts make. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <string>

#include "dossier/context/AssistantsORI.h"
#include "foundation/KELTypes.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/qt/MontantsSaisisORI.h"

namespace kel {

class TGenererEcritureAssistant;
class TGestionClavier;


class TFicheSaisieTaxeExercices : public TFicheBDD {
  Q_OBJECT
public:
  // Nothing when the revision settings are missing (the check says why); else the window, modal.
  void AfficherFeuille();
  // The opening work: titles, column states, the stored amounts, the buttons, every amount computed.
  virtual void PreparerFeuille() = 0;
  virtual void RecalculerTout() = 0;
  void MAJBoutonsEcriture();
  bool ModeModif() const { return FModeModif; }

  // The part of a column both windows have: 0 the previous exercise, 1 the current one.
  struct TColonneDejaPaye {
    TEditMonnaie* DejaPaye;
    QPushButton* Detail;
    std::string Suffixe, Date;
  };
  QLabel *LabelTaxePrecedent, *LabelTaxeEnCours;
  QPushButton *BitBtnParametre, *BitBtnEdition, *CBoutonListeEcriture, *BitBtnVisuEcr, *BitBtnSuppEcr, *BitBtnFermer;
  QMenu* PopupMenuEcriture;
  QAction *Creation, *Rapprochement;
  TGestionClavier* GestionClavier;

protected:
  // The window's entries go under ReferenceEcr and the generation Code; the titles of the two columns stand in the
  // first row of Grille.
  TFicheSaisieTaxeExercices(QWidget* Parent, const char* Nom, const char* ReferenceEcr, TCodeORI Code);
  // An amount entered (an edit of 12 characters at most) or computed (a label), named Nom, at Ligne of the grid, in
  // the first (Place 0) or second part of the column Numero.
  QLineEdit* AjouterSaisie(const std::string& Nom, int Ligne, int Numero, int Place);
  QLabel* AjouterCalcul(const std::string& Nom, int Ligne, int Numero, int Place);
  // The amount already paid of Colonne and its "..." button at Ligne of the grid.
  void AjouterDejaPaye(int Colonne, int Ligne);
  // The buttons under the grid, the window's fixed size and the Enter key; the last step of the constructor.
  void AjouterBoutons(const char* InfoBulleVisu, int Largeur, int Hauteur);
  // The charge-account roots read from Table.Champ and the analysis rebuilt from them, in the wait window.
  void ChargerRacines(const char* Table, const char* Champ);
  // The columns' titles and dates (shifted by a year after the exercise end) and their suffixes.
  void PreparerColonnes(bool ApresFinExercice, const std::string& SufPrecedent, const std::string& SufEnCours);
  // The amounts already paid stored and compared, the buttons of the entry, every amount computed.
  void TerminerPreparation();
  void closeEvent(QCloseEvent* Event) override;

  virtual TColonneDejaPaye& Colonne(int Numero) = 0;
  virtual void EnregistrerDejaPayeStocke(const std::string& Suffixe, const std::optional<Currency>& Montant) = 0;
  virtual void Parametrer() = 0;
  virtual void Editer() = 0;
  // Whether the amounts make no entry; else the entry prepared in Gen.
  virtual bool AucuneEcriture() = 0;
  virtual void PreparerEcriture(TGenererEcritureAssistant& Gen) = 0;

  QVBoxLayout* Principal;
  QGridLayout* Grille;
  bool FModeModif = false;
  std::string FRacines;

private:
  void EnregistrerDejaPaye(int Numero);
  void DetailDejaPaye();
  void Ecrire(bool Creer);
  void EcrireSousAttente(bool Creer);
  std::string FReferenceEcr;
  TCodeORI FCode;
};

}  // namespace kel
