// "Gestion des corrections de la déclaration de <mois> <année>": the corrections of a return's month (rows of
// REGUL_TVA of the return, not carried): credit notes, advance and to-issue invoices typed incl. tax, the
// regularisations typed pre-tax, the other amount derived at posting (vat/gross/DusRegulTVA.h). While the return
// is generated, each opening proposes the carried regularisations again and the closing drops the rows left
// without a base; a regularisation shows its carried amount, what earlier months regularised and what is left.
// Afterwards the rows are only shown. Opened by the gross VAT entry. F4 chooses the type, the designation or the
// VAT code; "+" closes. Qt 6 Widgets, main thread.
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

class TFormGestionRegulTVAMoisEnCours : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionRegulTVAMoisEnCours(QWidget* Parent = nullptr);
  ~TFormGestionRegulTVAMoisEnCours() override;

  // Set by the opener before showing.
  int32_t MoisD = 0, AnneeD = 0, CtCodeD = 0;
  bool NouvelD = false;
  TTypeTVA RegTVADecl = TTypeTVA::ttvaCA3;
  // The corrections carried from the previous exercise on the opening return CtCodeD, in the gross VAT entry's
  // first tab: always editable, rates at today's date when undated, no regularisation proposed nor dropped, no
  // carried or already made columns, no closing button of its own.
  bool ReportEx = false;
  // After each row stored or deleted (the gross VAT entry's totals follow).
  std::function<void()> ApresModification;

  TDBGrid* DBGridREG;
  QMenu* PopupMenuREG;
  QAction* Ajouter1;
  QAction* Supprimer1;
  QLabel *LabelTotTTC, *LabelTotHT, *LabelTotTVA;
  QLabel *LabelReguExPcd, *LabelReguDejaEff, *LabelReguTTC, *LabelReguHT, *LabelReguTVA;
  QLabel* LabelResteARegulariser;
  QPushButton* BitBtnFermer;
  TMemTable& TableREG() { return FLignes; }

  void Ajouter1Click();
  void Supprimer1Click();
  void ChoisirColonne(int Colonne);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Charger();
  void AvantPost();
  void CalculerTotaux();
  void CalculerLigne(const TRegulTVA& Ligne);
  TRegulTVA LigneCourante() const;
  TDateTime DateDefaut() const;
  bool Modifiable() const { return NouvelD || ReportEx; }

  TMemTable FLignes;
  TDataSource FSource;
  std::vector<TRegulTVA> FCopie;
  std::vector<TPeriodeDeclarationTVA> FDeclarations;
  bool FChargement = false;
  QWidget* FLibelleReste = nullptr;
};

}  // namespace kel
