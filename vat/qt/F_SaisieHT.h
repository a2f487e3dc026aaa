// The split of one line of a VAT return by VAT code, opened by the return computation: "Saisie par code TVA"
// (TFormSaisieHT) shows one row per code and rate of TMP_SAISIE_HT (accounting total A, already declared B,
// adjustments C, computed A - B + C, the amount typed instead) and its total, which becomes the line's amount;
// "Détail des écritures pour" (TFormDetailEcrTVA) lists the entries behind the line or one of its codes, with
// the previous exercise's and the month-end corrections and, for the collected side, Arrondi(A) - B + Arrondi(C).
// Their rules are vat/settings/SaisieHT.h's. Made once through the form registry, shown modally. Cells: F4 on
// "Code TVA" of a row being added chooses the code. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <string>

#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TFormDetailEcrTVA : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormDetailEcrTVA(QWidget* Parent = nullptr);
  ~TFormDetailEcrTVA() override;
  int ShowModal();

  std::string TVACode;
  std::string Reference;
  Currency DejaDecl;
  TColDed ColDed = TColDed::cdCollectee;

  TDBGrid* GrilleC1;
  TDBGrid* GrilleA;
  TDBGrid* GrilleC2;
  QLabel* LabelTitreA;
  QLabel* LabelC1;
  QLabel* LabelDebit;
  QLabel* LabelCredit;
  QLabel* LabelA;
  QLabel* LabelC2;
  QWidget* PanelTotaux;
  QLabel* LabelCumulA;
  QLabel* LabelB;
  QLabel* LabelC;
  QLabel* LabelResultat;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::unique_ptr<TKELQuery> FC1, FA, FC2;
  TDataSource FSourceC1, FSourceA, FSourceC2;
};

class TFormSaisieHT : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSaisieHT(QWidget* Parent = nullptr);
  ~TFormSaisieHT() override;
  int ShowModal();

  std::string Reference;
  TColDed ColDed = TColDed::cdCollectee;
  // The line's amount after the window closed: the total shown.
  Currency Total() const { return FTotal; }
  // The rows of the line, held in memory and written back to TMP_SAISIE_HT as each is posted or deleted.
  TMemTable& TableSaisieHT() { return FLignes; }

  TDBGrid* DBGridSaisie;
  QLabel* LabelTotal;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnDetail;
  QPushButton* BitBtnAjouter;

  void AjouterLigne();
  void SupprimerLigne();
  void ChoisirCode();
  void Detailler();
  // Escape validates as "Valider (+)" does: the line's amount is what the window shows.
  void reject() override;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void CalculerTotal();
  void AvantPost();
  void Charger();
  void Ecrire();

  TMemTable FLignes;
  TDataSource FSource;
  std::string FFiltre;
  Currency FTotal;
  bool FChargement = false;
};

// The program's windows, made once through the form registry (CreerFiches) by their first caller.
extern TFormSaisieHT* FormSaisieHT;
extern TFormDetailEcrTVA* FormDetailEcrTVA;

}  // namespace kel
