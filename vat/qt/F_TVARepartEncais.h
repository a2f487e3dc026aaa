// "TVA sur encaissement" (TFormTVARepartEncais): the distribution of one settlement line over VAT codes and return
// lines, for a customer receipt or a supplier payment, over vat/receipts/RepartitionReglementTVA.h. Rows:
// operation (a return line), VAT code, rate, amount with VAT, pre-tax amount and, for payments, the VAT; the
// remainder left on debits. Enter moves operation → code → amount and posts the row (its check first); Delete
// deletes the row after a question; "+" validates. Validating checks the rows and the total, then stores them
// (queued in the entry generator when the window was given a synchronised one). In automatic mode the window
// is not shown: the rows found are stored unchecked. Made once through the form registry, modal. Qt 6 Widgets,
// main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <functional>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "vat/common/TypesTVA.h"
#include "vat/receipts/RepartitionReglementTVA.h"

namespace kel {

class IGenererEcriture;

class TFormTVARepartEncais : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTVARepartEncais(QWidget* Parent = nullptr);
  ~TFormTVARepartEncais() override;

  // The stored line LeCode. RazTmp: the work table rebuilt (else the caller prepared TMP_TVA_REPART);
  // ValiderAuto: automatic mode. True when the distribution was validated. An unreadable line: its warning, false.
  bool AfficherFeuille(int32_t LeCode, bool RazTmp, bool ValiderAuto, TTypeTVAEncaissDecaiss Type, bool MultiReglt);
  // Line IndiceLigne of an entry generator (see TRepartitionReglementTVA::ChargerLigne).
  bool AfficherFeuille(IGenererEcriture& GenererEcriture, int32_t IndiceLigne, bool RazTmp, bool ValiderAuto,
                       TTypeTVAEncaissDecaiss Type, bool MultiReglt);
  // After closing: whether the line has stored rows, per kind.
  bool PresenceLTE_CODE() const { return FPresenceLTE_CODE; }
  bool PresenceLTD_CODE() const { return FPresenceLTD_CODE; }
  const TRepartitionReglementTVA& Repartition() const { return FRepartition; }

  // A lettering run: set before its first settlement, reset at its end. The invoice lines the lettering matched
  // are given before each call (SetLstLeCodeFacture; an empty list: none).
  bool FaireRepartDepuisLettrage = false;
  // During a lettering run: the user chose to leave the following settlements on debits.
  bool ForcerFermer = false;
  void SetLstLeCodeFacture(const std::vector<int32_t>& Codes);
  // The accounts met without VAT code since the lettering run began.
  std::vector<std::string> ComptesSansCodeTVA() const { return FRepartition.ComptesSansCodeTVA; }
  void OublierComptesSansCodeTVA() { FRepartition.ComptesSansCodeTVA.clear(); }
  const std::vector<TLigneRepartReglement>& Lignes() const { return FLignes; }

  QLabel* StaticTextCompte;
  QLabel* StaticTextDetailEcriture;
  QTableWidget* DBGridRepart;
  QLabel* LabelReglement;
  QLabel* LabelSolde;
  QPushButton* BitBtnEcriture;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void keyPressEvent(QKeyEvent* Evenement) override;
  void reject() override { Annuler(); }

private:
  bool Afficher(bool RazTmp, bool ValiderAuto);
  // The work in the wait window ("Patientez", "Traitement en cours..."): a business error is raised again after it
  // (the caller shows it as a warning); any other failure the wait window reports, and the action stops.
  void Patienter(const char* Nom, const std::function<void()>& Travail);
  void Remplir();
  void AfficherLigne(int Ligne);
  void CelluleModifiee(QTableWidgetItem* Item);
  void CalculerSolde();
  bool PosterLigne(int Ligne);
  void Ajouter();
  void Supprimer();
  void Valider();
  void Annuler();
  void LireRangs();
  void ChoisirFactures();

  TRepartitionReglementTVA FRepartition;
  std::vector<TLigneRepartReglement> FLignes;
  bool FRemplissage = false;
  bool FPresenceLTE_CODE = false, FPresenceLTD_CODE = false;
};

extern TFormTVARepartEncais* FormTVARepartEncais;

}  // namespace kel
