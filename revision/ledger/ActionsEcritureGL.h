// The entry actions of the revision ledger without their windows: the locks checked before a line's number is
// changed, the change of the piece or invoice number of lines (the whole entry outside slip journals), the
// exclusion of an entry from the VAT control, the label a counterpart proposes, the refusal to transfer a
// lettered line. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "revision/ledger/GrandLivreRevision.h"

namespace kel {

// The number a line carries: the piece (LE_PIECE, 16 characters) or the invoice (LE_FACTURE, 20).
enum TNumeroLigne { tnPiece, tnFacture };
const char* ColonneNumero(TNumeroLigne Numero);
int LongueurNumero(TNumeroLigne Numero);

// The company-access lock: active and its date on or after the last day of the line's month; true (after the
// warning "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " and the
// date) when it refuses the line.
bool DateBloqueeEntreprise(const TLigneGLN& Ligne);
// The line's journal blocked at its date, its entry blocked by a collaborator, validated, or under the company
// lock: true once the first refusal has shown its message.
bool ModificationNumeroRefusee(const TLigneGLN& Ligne);

// Writes Valeur into the number column of each line, one after the other: outside a slip journal ("B") every
// line of the line's entry, in a slip journal that line only; the same change goes to the web copy while it is
// connected (lines found by ECR_CODE_MDB, or by LE_CODE_MDB). EGestion "Ecriture non trouvée !" or "Ligne
// d'écriture non trouvée !" stops at the failing line; the lines before it keep their change.
void ModifierNumeroLignes(TNumeroLigne Numero, const std::vector<TLigneGLN>& Lignes, const std::string& Valeur);

// Every line of the entry with a VAT code other than "NON_AFFECTE" gets "NON_AFFECTE" (the VAT year-end control
// passes over it); lines without a code are left. The number of lines changed.
int ExclureEcritureControleTVA(int32_t EcrCode);
// The lines of the entry the exclusion would change.
int NbLignesControleTVA(int32_t EcrCode);

// The common non-empty label of the lines: the first non-empty one, emptied for good by a different one.
std::string LibelleCommun(const std::vector<const TLigneGLN*>& Lignes);

// Some of the lines is lettered.
bool LigneLettreeParmi(const std::vector<const TLigneGLN*>& Lignes);

}  // namespace kel
