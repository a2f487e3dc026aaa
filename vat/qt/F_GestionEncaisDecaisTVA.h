// The twin windows of a return's cash-basis VAT: "Gestion des encaissements (chiffre d'affaires) des déclarations
// de TVA" (customer receipts, ENC_TVA, splits of LIGNE_TVA_ENCAISSEMENT) and "... (fournisseurs) ..." (supplier
// payments, DEC_TVA, splits of LIGNE_TVA_DECAISSEMENT). Tab "Récapitulation": the return's rows, loaded once from
// the books while the return is generated, typed and checked then (vat/cashbasis/GestionEncDecTVA.h), a hand-forced
// TTC marked, the month's totals; "&Récup. Compta." puts the books' figures back. Tab "Détail": the settlement
// lines of a month with their splits and what is left unsplit. "&Editions" opens the detail selection and the
// recap print. Opened by the gross VAT entry. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <cstdint>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/cashbasis/GestionEncDecTVA.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TFormGestionEncaisDecaisTVA : public TFicheBDD {
  Q_OBJECT
public:
  TFormGestionEncaisDecaisTVA(TTypeTVAEncaissDecaiss Cote, QWidget* Parent);
  ~TFormGestionEncaisDecaisTVA() override;

  int32_t MoisD = 0, AnneeD = 0, CtCodeDecla = 0;
  bool NouvelD = false;
  TTypeTVA RegTVADecl = TTypeTVA::ttvaCA3;

  // Shows the window modally; each showing reads the settlement lines and loads a new return's rows.
  void AfficherFeuille();

  QTabWidget* PageControl;
  TDBGrid* DBGridRecap;
  QMenu* PopupMenuRecap;
  QAction *MenuItemAjouter, *MenuItemSupprimer;
  QLabel *LabelTotTTC, *LabelTotHT, *LabelTotTVA;
  QComboBox* ComboBoxMois;
  QTableWidget* DBGridLIGNE_ECRITURE;
  QTableWidget* DBGridRepartition;
  QLabel *LabelCompte, *LabelReglement, *LabelSolde, *ImageAttention;
  QPushButton *XPBitBtnVisuEcr, *XPBitBtnAjouter, *XPBitBtnSupprimer, *XPBitBtnRecup, *BitBtnEditions, *BitBtnFermer;
  QAction *MenuItemDetailEncais, *MenuItemRecapEncais;
  TMemTable& TableRecap() { return FLignes; }
  bool MontantForceLigne(int Ligne) const;
  // A shown settlement line whose month differs from the line above it (drawn with a black rule on top).
  bool RuptureMoisLigne(int Ligne) const;

  void XPBitBtnAjouterClick();
  void XPBitBtnSupprimerClick();
  void XPBitBtnRecupClick();
  void XPBitBtnVisuEcrClick();
  void MenuItemDetailEncaisClick();
  void MenuItemRecapEncaisClick();
  // The cell button or F4 on "Code TVA" / "Code Opération": the chooser into the current row.
  QToolButton* BoutonCellule;
  void ChoisirCodeTVA();
  void ChoisirOperation();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

  // The side's load of the return's rows (ChargementTableENC_TVA / ChargementTableDEC_TVA).
  void ChargerLignesDeclaration();

private:
  void ChargerLignesReglement();
  void ChargerRecap();
  void AvantPost();
  void CalculerTotaux();
  void FiltrerMois();
  void AfficherLigneCourante();
  void PlacerBoutonCellule();
  bool Encaissements() const { return FCote == TTypeTVAEncaissDecaiss::tedEncaissement; }
  std::string P() const { return Encaissements() ? "ENC_" : "DEC_"; }

  TTypeTVAEncaissDecaiss FCote;
  TMemTable FLignes;
  TDataSource FSource;
  std::vector<TLigneEncDecTVA> FCopie;
  std::vector<TReglementTVA> FReglements;
  std::vector<size_t> FFiltres;      // indexes of the settlement lines shown
  std::vector<int32_t> FRupturesMois;  // LE_CODE of the shown lines where the month changes
  std::vector<std::string> FCorrespondanceMois;
  bool FChargement = false;
};

class TFormGestionCAEncaiss : public TFormGestionEncaisDecaisTVA {
  Q_OBJECT
public:
  explicit TFormGestionCAEncaiss(QWidget* Parent = nullptr);
  void ChargementTableENC_TVA() { ChargerLignesDeclaration(); }
};

class TFormGestionFournDecaiss : public TFormGestionEncaisDecaisTVA {
  Q_OBJECT
public:
  explicit TFormGestionFournDecaiss(QWidget* Parent = nullptr);
  void ChargementTableDEC_TVA() { ChargerLignesDeclaration(); }
};

}  // namespace kel
