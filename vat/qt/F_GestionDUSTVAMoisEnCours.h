// "Gestion des DUS clients TTC de la déclaration de <mois> <année>": the customers' amounts due at the end of a
// return's month (rows of DUS_TVA of the return, not carried), typed while the return is generated and shown
// read-only afterwards. The rows are checked and stored by vat/gross/DusRegulTVA.h as each is posted, against a
// memory copy of the table; the totals follow each posting and deletion. Opened by the gross VAT entry. F4 on
// "Désignation" or "Code TVA" opens its chooser; "+" closes. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <vector>

#include "vat/gross/DusRegulTVA.h"
#include "vat/qt/FicheMoisTVA.h"

namespace kel {

class TFormGestionDUSTVAMoisEnCours : public TFicheMoisTVA {
  Q_OBJECT
public:
  explicit TFormGestionDUSTVAMoisEnCours(QWidget* Parent = nullptr);

  // "&Edition de balance...": the trial balance on the customers taxed on receipts at the month's end (filled at
  // the program's start-up; the button is hidden without it).
  static std::function<void(int16_t Mois, int16_t Annee)> AfficherBalanceDusClients;

  TDBGrid* DBGridDUS;
  QMenu* PopupMenuDUS;
  QLabel *LabelTotCreance, *LabelTotCreanceDout, *LabelTotEffet, *LabelTotEscompte, *LabelTotAutres, *LabelTotAvance;
  QLabel* LabelTotTVA;
  QLabel* LabelTotalGeneral;
  // "Totaux", or "Totaux TTC" on the carried tab of the gross VAT entry.
  QLabel* LabelTotaux;
  QPushButton* XPBitBtnEditionDUS;
  TMemTable& TableD() { return FLignes; }

  // F4 on "Désignation" or "Code TVA": the designation or the VAT code chosen into the current row.
  void ChoisirColonne(int Colonne) override;

private:
  void RelireCopie() override { FCopie = LireDusTVA(); }
  void SupprimerLigne(int32_t Code) override { SupprimerDusTVA(Code); }
  void AvantPost() override;
  void CalculerTotaux() override;
  void RemplirLignes() override;
  void ApresChargement() override;
  void Disposer() override;

  std::vector<TDusTVA> FCopie;
};

}  // namespace kel
