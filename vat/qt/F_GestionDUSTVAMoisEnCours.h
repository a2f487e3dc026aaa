// "Gestion des DUS clients TTC de la déclaration de <mois> <année>": the customers' amounts due at the end of a
// return's month (rows of DUS_TVA of the return, not carried), typed while the return is generated and shown
// read-only afterwards. The rows are checked and stored by vat/gross/DusRegulTVA.h as each is posted, against a
// memory copy of the table; the totals follow each posting and deletion. Opened by the gross VAT entry. F4 on
// "Désignation" or "Code TVA" opens its chooser; "+" closes. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <vector>

#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/common/TypesTVA.h"
#include "vat/gross/DusRegulTVA.h"

namespace kel {

class TFormGestionDUSTVAMoisEnCours : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionDUSTVAMoisEnCours(QWidget* Parent = nullptr);
  ~TFormGestionDUSTVAMoisEnCours() override;

  // Set by the opener before showing.
  int32_t MoisD = 0, AnneeD = 0, CtCodeD = 0;
  bool NouvelD = false;  // the return is being generated: the rows may change
  TTypeTVA RegTVADecl = TTypeTVA::ttvaCA3;
  // The rows carried from the previous exercise on the opening return CtCodeD, in the gross VAT entry's first
  // tab: always editable, rates at today's date when undated, no closing button of its own.
  bool ReportEx = false;
  // After each row stored or deleted (the gross VAT entry's totals follow).
  std::function<void()> ApresModification;

  // "&Edition de balance...": the trial balance on the customers taxed on receipts at the month's end (filled at
  // the program's start-up; the button is hidden without it).
  static std::function<void(int16_t Mois, int16_t Annee)> AfficherBalanceDusClients;

  TDBGrid* DBGridDUS;
  QMenu* PopupMenuDUS;
  QAction* Ajouter1;
  QAction* Supprimer1;
  QLabel *LabelTotCreance, *LabelTotCreanceDout, *LabelTotEffet, *LabelTotEscompte, *LabelTotAutres, *LabelTotAvance;
  QLabel* LabelTotTVA;
  QLabel* LabelTotalGeneral;
  QPushButton* BitBtnFermer;
  QPushButton* XPBitBtnEditionDUS;
  TMemTable& TableD() { return FLignes; }

  void Ajouter1Click();
  void Supprimer1Click();
  // F4 on the column: the designation or the VAT code chosen into the current row.
  void ChoisirColonne(int Colonne);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Charger();
  void AvantPost();
  void ApresPost();
  void CalculerTotaux();
  TDateTime DateDefaut() const;
  bool Modifiable() const { return NouvelD || ReportEx; }

  TMemTable FLignes;
  TDataSource FSource;
  std::vector<TDusTVA> FCopie;
  bool FChargement = false;
};

}  // namespace kel
