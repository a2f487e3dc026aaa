// The chain parameters window: the firm's own chains edited (a chain added, deleted with its intercalary
// pages, states added and imported at its end from either base, a line erased or moved), over the rules of
// U_ParamEnchainements; the delivered base's chains browsed read only.
#pragma once

#include <cstdint>
#include <string>

#include <QString>

#include "booklet/qt/U_FormParam.h"

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace kel {

// Where the states imported into a chain come from.
enum TModeImportationEtat { miStandard, miPerso };

class TFormParamEnch : public TFormParam {
  Q_OBJECT
public:
  explicit TFormParamEnch(QWidget* Parent = nullptr);

  bool VeltaRomis() const override { return FVeltaRomis; }
  void SetVeltaRomis(bool Valeur) override;
  // The firm's chain shown; false ("Enchaînement non trouvé !") when it does not exist.
  bool PositionnerEnchPerso(const std::string& CodeEnc);
  int AfficherEnchPerso(const std::string& CodeEnc) { return PositionnerEnchPerso(CodeEnc) ? exec() : 0; }
  std::string EnchainementCourant() const;
  TModeImportationEtat ModeImport() const { return FModeImportEtat; }
  // The chain that receives the imported states.
  std::string CodeEnchainementImport;

  QListWidget* ListeEnch;
  // The current chain's code (read only) and label.
  QLineEdit *EditCode, *EditLibelle;
  QTableWidget* GridLignes;
  // The available states, of the base chosen in "Origine des états à sélectionner".
  QTableWidget* GridEtats;
  QLineEdit* EditRecherche;
  QRadioButton *RadioBaseStandard, *RadioBasePerso;
  // The navigator over the chains: first, prior, next, last.
  QToolButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  QPushButton *BtnChercher, *BtnAjouterEnch, *BtnSupprEnch, *BtnAjouterEtat, *BtnEffacerLigne, *BtnImport, *BtnFermer;
  QToolButton *BtnMonter, *BtnDescendre;
  // The drop-down beside "Ajouter &état", and its two imports.
  QToolButton* BtnMenuAjouterEtat;
  QAction *ActionImportStandard, *ActionImportPerso;
  // The context menu of the chain's lines.
  QAction *ActionEffacerLigne, *ActionMonter, *ActionDescendre;

  // The available states sorted on the code (true) or on the label, the same state current when still there.
  void TrierEtats(bool SurCode);
  void Naviguer(int Rang);
  // "&Chercher...": the chooser over the chains shown; true when one was chosen (the list then on it).
  bool Chercher();
  // "&Ajouter ench...": the new code asked; true when the chain was added (the list then on it).
  bool AjouterEnch();
  // The label typed stored; false (said) when it could not be.
  bool ValiderEnch();
  void SupprimerEnch();
  void AjouterEtat();
  void EffacerLigne();
  // The current line one place up (-1) or down (+1).
  void Deplacer(int Pas);
  // The states of a chain chosen in the delivered base appended to the current chain.
  void ImporterEnch();
  // The states of another chain of the firm's base, chosen in the chain chooser, appended to the current one;
  // EGestion "Enchainement "%s" non trouvé !" when the receiving chain is gone afterwards (its new lines stay).
  void ImporterEnchPerso();

protected:
  // The space key in the available states adds the current one, as a double click does.
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  // Closing stores the label typed first.
  void done(int Resultat) override;
  void showEvent(QShowEvent* Evenement) override;

private:
  void Recharger(const std::string& Courant);
  // The current chain's lines, the line Ligne (EE_CODE) current, else the first.
  void RechargerLignes(int32_t Ligne = -1);
  void EtatNavigation();
  // The current chain's code and label in their edits.
  void AfficherEnch();
  void RechargerEtats();
  // The available state nearest to the typed text in the current sort order.
  void RechercherEtat(const QString& Texte);
  // The states of Source (from the delivered base or the firm's) appended to CodeEnchainementImport, under
  // the wait window, then the list back on that chain.
  void Importer(const std::string& Source);
  bool FVeltaRomis = true;
  TModeImportationEtat FModeImportEtat = miStandard;
  bool FTriCode = false;
  bool FCharge = false;
  // The chain whose label the edit shows, and that label as stored.
  std::string FEncAffiche;
  QString FLibAffiche;
};

}  // namespace kel
