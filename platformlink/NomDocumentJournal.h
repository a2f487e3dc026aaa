// The name a source document takes when it leaves the basket for the document store: a journal's naming
// mask (firm default when the journal has none) with its bracketed markers replaced by the entry's values.
// "[NOM_DOC]" left in a name tells the store to keep the document's own name.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The name and date masks of a journal of the open dossier; both empty for an unknown journal.
void MasquesNommageJournal(const std::string& JournalCode, std::string& MasquePiece, std::string& MasqueDate);

// The substitution itself. An empty (or blank) name mask gives "[NOM_DOC]".
void AppliquerMasqueNomDocument(const std::string& MasquePiece, const std::string& MasqueDate, const std::string& Piece,
                                const std::string& Facture, const std::string& Tiers, const std::string& JournalCode,
                                const std::string& LibelleCompte, const std::string& CodeDossier, uint16_t Annee,
                                uint16_t Mois, uint16_t Jour, Currency MontantTTC, char CaractereDevise,
                                const std::string& NomDocument, std::string& Resultat);

// The name of the document of an entry, from its journal's masks and the open dossier's code.
void ConstruireNomDocument(const std::string& JournalCode, const std::string& Piece, const std::string& Facture,
                           const std::string& Tiers, const std::string& LibelleCompte, TDateTime DateEcriture,
                           Currency MontantTTC, const std::string& Devise, const std::string& NomDocument,
                           std::string& Resultat);

}  // namespace kel
