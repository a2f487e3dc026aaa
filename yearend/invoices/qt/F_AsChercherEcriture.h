// "Recherche d'écritures" (TFormAsChercherEcriture): the entries booked after the revision date in the purchase or
// sales journals, listed whole, the entries already used by this nature or another marked and hidden unless
// asked for; whole entries are ticked and handed back to the invoices and credit notes assistant with the account
// range and the TTC account to give the lines. The found lines are kept by the window between two openings. The
// rules are yearend/invoices/RechercheFactureAvoir.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/invoices/FactureAvoir.h"
#include "yearend/invoices/RechercheFactureAvoir.h"

namespace kel {

class TFormAsChercherEcriture : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsChercherEcriture(QWidget* Parent = nullptr);

  // Setting the nature sets the journal nature, the TTC account and the account range.
  void SetParamAssistant(const TParamAssistant& Param);
  const TParamAssistant& ParamAssistant() const { return FParam; }
  std::string CompteTransfert() const;
  std::string JournalTransfert, DateTransfert;
  bool RafraichirRecherche = true;
  std::vector<int32_t> ListeExclure, ListeEcrUtilORI, ListeEcrUtilAutreORI, ListeEcrCoche;
  // The account bounds typed, trimmed.
  std::string CompteDebut() const;
  std::string CompteFin() const;
  // Prepares and shows the window when entries are found; true when it closed with OK.
  bool AfficherFeuille();
  // "Rec&hercher maintenant": false when a criterion is refused (the list left as it was).
  bool Rechercher();
  // Ticks or unticks every line of the current entry, then moves to the next entry.
  void Selectionner();
  const std::vector<TLigneEcritureTrouvee>& Lignes() const { return FLignes; }

  QCheckBox* CheckTousJournaux;
  QLineEdit* EditJournal;
  // "..." beside the journal: the chooser "Sélection d'un journal" over the journals of the nature.
  QPushButton* BtnJournal;
  QCheckBox* CheckComptes;
  QLineEdit* EditCompteDebut;
  QLineEdit* EditCompteFin;
  QCheckBox* CheckDate;
  QLineEdit* EditDateDebut;
  QLineEdit* EditDateFin;
  QCheckBox* CheckValeur;
  TEditMonnaie* EditValMini;
  TEditMonnaie* EditValMaxi;
  QPushButton* BtnRechercher;
  // Columns "Jnl.", "Date", "Pièce", "Compte", "Libellé", "Débit", "Crédit", "G.", "M", "T"; the shown lines only.
  QTableWidget* Grille;
  QCheckBox* CheckAffUtilAutre;
  QCheckBox* CheckAffUtil;
  QLineEdit* EditCompteTransfert;
  QLabel* LabelCompteTransfert;
  QPushButton* BtnCompteTransfert;
  QPushButton* BtnSelectionner;
  QPushButton* BtnFermer;

  void done(int Resultat) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool Visible(const TLigneEcritureTrouvee& L) const;
  void Afficher();
  int32_t EcritureCourante() const;
  void Peindre();
  // The first shown line of the entry after (Sens 1) or before (Sens -1) the current one.
  void AllerEcriture(int Sens);
  void OuvrirDocumentLigne();
  TParamAssistant FParam;
  int32_t FNatureJournal = 1;
  std::vector<TLigneEcritureTrouvee> FLignes;
  std::vector<size_t> FAffichees;
};

}  // namespace kel
