// The naming masks of the filed documents (see the header).
#include "entries/forms/ParamNomsDocuments.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {

// A mask holds the tag text itself, so changing a tag here leaves the masks already stored with
// the former one. The captions can change freely, since AjouterChampMasque receives only the tag.
const std::array<TChampMasque, 10>& ChampsMasquePiece() {
  static const std::array<TChampMasque, 10> champs{{{"Nom du document", "[NOM_DOC]"},
                                                    {"Date de la facture", "[DATE]"},
                                                    {"Numéro de pièce", "[PIECE]"},
                                                    {"Numéro de facture", "[FACTURE]"},
                                                    {"Compte tiers", "[TIERS]"},
                                                    {"Code journal", "[JNL]"},
                                                    {"Montant TTC", "[TTC]"},
                                                    {"Intitulé du compte", "[CPT_LIB]"},
                                                    {"Code dossier", "[DOSSIER]"},
                                                    {"Exercice", "[EXERCICE]"}}};
  return champs;
}

// The empty first choice lets the date mask be left unset; the others are ten characters long,
// within LongueurMasqueDate.
const std::array<const char*, 7>& MasquesDateProposes() {
  static const std::array<const char*, 7> masques{"",           "JJ/MM/AAAA", "AAAA/MM/JJ", "JJ-MM-AAAA",
                                                  "AAAA-MM-JJ", "JJ.MM.AAAA", "AAAA.MM.JJ"};
  return masques;
}

// Trimming matters for the first tag: an empty mask and "[DATE]" give "[DATE]" without a leading
// blank, while "Achat" gives "Achat [DATE]".
std::string AjouterChampMasque(const std::string& Masque, const std::string& Balise) { return Trim(Masque + " " + Balise); }

void LireMasquesCabinet(std::string& MasquePiece, std::string& MasqueDate) {
  // Emptied before the query, so that a missing firm row does not leave the caller's former masks
  // in place.
  MasquePiece.clear();
  MasqueDate.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT CAB_MASQ_PIECE, CAB_MASQ_DATE FROM CABINET_PARAMETRE WHERE CAB_CODE = " +
                         KELValSQLJet::Instance().Texte(CodeCabinetEnCours()));
  if (q->Eof()) return;
  MasquePiece = q->FieldByName("CAB_MASQ_PIECE").AsString();
  MasqueDate = q->FieldByName("CAB_MASQ_DATE").AsString();
}

}  // namespace kel
