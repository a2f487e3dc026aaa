// What the bank-statement windows share: their button row, the choice of one of the dossier's banks, and what
// the statement file imports share (the file and bank choosers, the bank read, the file check).
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace kel {

// OK (the default button) and the closing button, right-aligned.
inline QHBoxLayout* RangeeBoutons(QWidget* Parent, const char* TexteOK, const char* TexteFermer, QPushButton*& OK,
                                  QPushButton*& Fermer) {
  OK = new QPushButton(TexteOK, Parent);
  OK->setDefault(true);
  Fermer = new QPushButton(TexteFermer, Parent);
  auto* l = new QHBoxLayout;
  l->addStretch();
  l->addWidget(OK);
  l->addWidget(Fermer);
  return l;
}

// The record chooser "Sélection d'une banque" on the open dossier's banks (commons BANQUE), searched by journal
// code: true with the bank chosen.
bool ChoisirBanqueDossier(int32_t& BqeCode);

struct TBanqueReleve;
class TKELQuery;

// The file path edit with its "..." button (the open-file dialog in the filter Filtre gives, titled as Fenetre)
// and the bank's label with its "..." button (the chooser above, the bank chosen handed to Choisir).
void ChoixFichierEtBanque(QWidget* Fenetre, QLineEdit*& Chemin, QPushButton*& BoutonChemin, QLabel*& Banque,
                          QPushButton*& BoutonBanque, std::function<QString()> Filtre,
                          std::function<void(int32_t)> Choisir);

// The columns of the commons' BANQUE a statement import reads, before its WHERE clause.
inline constexpr const char* SelectBanqueReleve =
    "SELECT BQE_LIB, JNL_CODE, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN, BQE_SWIFT FROM BANQUE ";

// The bank query (SelectBanqueReleve and its condition), its parameters set, opened: its row into Banque and its
// label into Libelle; false when it has none (both left as they were).
bool LireBanqueReleve(TKELQuery& Requete, TBanqueReleve& Banque, QLabel& Libelle);

// True when Chemin names a file; else "Aucun fichier à importer renseigné !" and the focus on Bouton.
bool FichierAImporter(const std::string& Chemin, QWidget* Bouton);

}  // namespace kel
