// "Sélection des factures du réglement" (TFormTVAEcritureEncais): the invoice lines of a settlement's account,
// over vat/receipts/SelectionFacturesReglement.h. The user ticks the invoices the settlement pays (space bar,
// double click or "&Sélectionner": a whole entry at a time), sees the remainder to distribute, may unletter a
// group, and confirms with or without lettering; the VAT of the ticked invoices then goes into TMP_TVA_REPART
// for the distribution window. For a stored settlement the lettering is made here; in entry mode (the line not
// stored yet) the entry form letters after storing (Lettrer). Made once through the form registry, modal.
// Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "vat/common/TypesTVA.h"
#include "vat/receipts/SelectionFacturesReglement.h"

namespace kel {

class IGenererEcriture;

class TFormTVAEcritureEncais : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTVAEcritureEncais(QWidget* Parent = nullptr);
  ~TFormTVAEcritureEncais() override;

  // A stored settlement, or the settlement being typed (LeCode -1: entry mode). True on OK; nothing to show:
  // "Il n'y a aucune écriture à afficher" and false.
  bool AfficherFeuille(int32_t LeCode, TDateTime DateEcr, char Monnaie, const std::string& CptCode, Currency Solde,
                       TTypeTVAEncaissDecaiss Type);
  // Line IndiceLigne of an entry generator (entry mode when the line is not stored yet).
  bool AfficherFeuille(IGenererEcriture& GenererEcriture, int32_t IndiceLigne, TTypeTVAEncaissDecaiss Type);
  // Letters the stored settlement line with the ticked invoices of the last confirmed selection.
  void Lettrer(int32_t LeCode, const std::string& LettrePartiel);

  // After OK.
  bool FaireLettrage = false, LetPartielEffectue = false;
  std::string NumPieceLigne, LibelleLigne, LetPartielCode, DerLettrage;
  Currency SoldeLigneSel;
  TSelectionFacturesReglement& Selection() { return FSelection; }

  QLabel* StaticTextCompte;
  QTableWidget* DBGridGL;
  QLabel* LabelReste;
  QLabel* LabelMontantReste;
  QComboBox* ComboBoxPeriode;
  QCheckBox* CheckBoxArreter;
  QCheckBox* CheckBoxLettrees;
  // The program's entry viewer (entry and line; the archived viewer for a line of the prior exercise) and its
  // counterpart entry window (account, amount, date: the new entry's code, 0 when nothing was posted), filled at
  // start-up; without them their buttons stay hidden.
  static std::function<void(int32_t EcrCode, int32_t LeCode, bool Archive)> VoirEcriture;
  static std::function<int32_t(const std::string& CptCode, Currency Montant, TDateTime Date)> SaisirContrepartie;

  QPushButton* BitBtnVisuEcriture;
  QPushButton* BitBtnContrepartie;
  QPushButton* BitBtnDelettrer;
  QPushButton* BitBtnSelectionner;
  QPushButton* BitBtnValiderLettrer;
  QPushButton* BitBtnValiderSansLettrer;
  QPushButton* BitBtnAnnuler;
  // The grid's pop-up menu.
  QAction* MenuDelettrer;
  QAction* MenuVisuEcriture;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  bool Afficher();
  // LeCodeCourant: the line to stay on after a reload (else the first); -1 keeps the row.
  void Remplir(int32_t LeCodeCourant = -1);
  void Recharger();
  int32_t LeCodeCourant() const;
  void MettreAJour();
  void Selectionner();
  void Contrepartie();
  void Delettrer();
  void ValiderEtLettrer();
  void ValiderSansLettrer();
  bool Transferer();

  TSelectionFacturesReglement FSelection;
  // The entry generator that holds the settlement line, for the call that gave it.
  IGenererEcriture* FGenerateur = nullptr;
  bool FRemplissage = false;
  std::vector<QString> FTitres;
};

extern TFormTVAEcritureEncais* FormTVAEcritureEncais;

}  // namespace kel
