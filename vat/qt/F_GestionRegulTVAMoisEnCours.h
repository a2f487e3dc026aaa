// "Gestion des corrections de la déclaration de <mois> <année>": the corrections of a return's month (rows of
// REGUL_TVA of the return, not carried): credit notes, advance and to-issue invoices typed incl. tax, the
// regularisations typed pre-tax, the other amount derived at posting (vat/gross/DusRegulTVA.h). While the return
// is generated, each opening proposes the carried regularisations again and the closing drops the rows left
// without a base; a regularisation shows its carried amount, what earlier months regularised and what is left.
// Afterwards the rows are only shown. Opened by the gross VAT entry. F4 chooses the type, the designation or the
// VAT code; "+" closes. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "vat/gross/DusRegulTVA.h"
#include "vat/qt/FicheMoisTVA.h"

namespace kel {

class TFormGestionRegulTVAMoisEnCours : public TFicheMoisTVA {
  Q_OBJECT
public:
  explicit TFormGestionRegulTVAMoisEnCours(QWidget* Parent = nullptr);

  // With ReportEx, also no regularisation proposed nor dropped, no carried or already made columns.
  TDBGrid* DBGridREG;
  QMenu* PopupMenuREG;
  QLabel *LabelTotTTC, *LabelTotHT, *LabelTotTVA;
  QLabel *LabelReguExPcd, *LabelReguDejaEff, *LabelReguTTC, *LabelReguHT, *LabelReguTVA;
  QLabel* LabelResteARegulariser;
  TMemTable& TableREG() { return FLignes; }

  void ChoisirColonne(int Colonne) override;

private:
  void RelireCopie() override { FCopie = LireRegulTVA(); }
  void SupprimerLigne(int32_t Code) override { SupprimerRegulTVA(Code); }
  void AvantPost() override;
  void CalculerTotaux() override;
  void RemplirLignes() override;
  void ApresChargement() override;
  void Disposer() override;
  void Ouvrir() override;
  void AvantFermeture() override;
  void CalculerLigne(const TRegulTVA& Ligne);
  TRegulTVA LigneCourante() const;

  std::vector<TRegulTVA> FCopie;
  std::vector<TPeriodeDeclarationTVA> FDeclarations;
  QWidget* FLibelleReste = nullptr;
  // "Totaux", or "Totaux HT" on the carried tab of the gross VAT entry.
  QLabel* FLibelleTotaux = nullptr;
};

}  // namespace kel
