// "Encaissements pour affectation TVA" (TFormVisuTVA): the customer and supplier lines of VAT type "E" of one
// entry, marked when they carry a VAT distribution; "Encaissement - Saisie TVA..." (or a double click) opens the
// distribution window on a line open to distribution, "Affectation TVA..." on every such line still unmarked.
// The filter "Tous" / "Clients" / "Fournisseurs" shows when both sides were asked. Rules:
// vat/receipts/RepartitionReglementTVA.h. Modal. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "vat/receipts/RepartitionReglementTVA.h"

namespace kel {

enum class TTypeTVAEncDec : uint8_t { tedDecais, tedEncais, tedTous };

class TFormVisuTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVisuTVA(QWidget* Parent = nullptr);
  ~TFormVisuTVA() override;

  void AfficherFeuille(int32_t EcrCode, const std::string& JnlCode, char Mon, TTypeTVAEncDec TVAEncDec);
  // The rows of the entry, the shown ones by the filter.
  const std::vector<TLigneReglementEcriture>& Lignes() const { return FLignes; }

  QTableWidget* DBGridVisuTVA;
  QPushButton* BitBtnFermer;
  QToolButton* BitBtnTVA;
  QAction* ActionSaisieTVA;
  QAction* ActionAffectationTVA;
  QWidget* Filtre;
  QRadioButton* RadioTous;
  QRadioButton* RadioClients;
  QRadioButton* RadioFournisseurs;

private:
  void Remplir();
  int LigneCourante() const;
  void MettreAJourCommandes();
  void SaisirTVA(size_t Index);
  void AffecterTVA();

  std::vector<TLigneReglementEcriture> FLignes;
  std::vector<size_t> FAffichees;
  TTypeTVAEncDec TypeTVAEncDec = TTypeTVAEncDec::tedTous;
  std::string Journal;
  char Monnaie = 'E';
};

extern TFormVisuTVA* FormVisuTVA;

}  // namespace kel
