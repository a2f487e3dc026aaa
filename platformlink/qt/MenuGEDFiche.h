// The document button of a card that shows one record, with the card's own menu on it: "Ouvrir le document",
// "Lier un document...", "Supprimer le lien avec ce document", "Ouvrir KEL GED", then "Ajouter au dossier annuel"
// (or "Retirer du dossier annuel"). It works over two columns of the record, its document id (-1 or null: none)
// and its annual-file flag: a document linked or pasted (id >= 0) goes into the row, the link taken away (after
// "Etes-vous sûr ?") also takes the document out of the annual file, and the annual-file item toggles the flag.
// The card puts the row in edit mode and saves it. Main thread only.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>

#include <functional>
#include <string>

#include "data/memtable/MemTable.h"

namespace kel {

class TBoutonGED;

struct TLienDocumentFiche {
  // The record's table, positioned on it; null, closed or empty: no record.
  std::function<TMemTable*()> Table;
  std::string ChampDocument, ChampInclus;
  // The store's search criteria: the origin and the record's key.
  std::string Origine;
  std::function<std::string()> Cle;
  std::function<void()> EnEdition;
  // After the link changed (linked, pasted or taken away).
  std::function<void()> ApresChangement;
};

class TMenuGEDFiche : public QObject {
  Q_OBJECT
public:
  TMenuGEDFiche(QWidget* Parent, const std::string& FctCode, TLienDocumentFiche Lien);

  TBoutonGED* Bouton;
  QMenu* Menu;
  QAction *MenuItemOuvrirDoc, *MenuItemLierDoc, *MenuItemSupprimerLien, *MenuItemOuvrirGED, *MenuItemAjouterDA;

  // The record's document id, -1 when none or without record.
  int32_t DocumentLie() const;
  // Opens the record's document, as "Ouvrir le document" does (nothing without one).
  void OuvrirDocument();

private:
  TMemTable* Fiche() const;
  void Preparer();
  void Lier(int32_t DaaId);

  TLienDocumentFiche FLien;
};

}  // namespace kel
