// Deposit slips (BORDEREAU and LIGNE_BORDEREAU of DB_D_COMPTA): the temporary cheque slip printed straight
// from a posted treasury entry, and what the slip print reads (the slip, its journal and bank account, the
// bank references of the commons, the lines). No Qt: the print form (qt/E_BordereauRemise.h) lays these out.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/FormIntErreurs.h"

namespace kel {

// "Chèque", "Espèce", "Traite" for "C", "E", "T"; empty for any other letter.
std::string LibelleTypeBordereau(const std::string& Type);
// The paying bank of an entry line's label: the text after its last "-", trimmed and cut to 20 characters;
// empty without "-".
std::string BanqueLibelleRemise(const std::string& Libelle);
// The IBAN in groups of four characters separated by blanks.
std::string IBANParQuatre(const std::string& IBAN);

struct TLigneBordereauRemise {
  std::string Compte, Tireur, Payeur, Piece;
  Currency Montant;
  // LB_LE_CODE: the codes of the invoice lines the payment settles, ";"-separated.
  std::string Factures{};
};

// The temporary cheque slip of an entry ("Bordereau remise de chèque" of the entry forms).
class TGenerationRemiseCheque {
public:
  enum class TIssue { Aucune, HorsExercice, TemporaireExistant, AucuneLigne, Imprime };
  // Prints the slip: given the code of the temporary slip, while it and its lines are stored.
  std::function<void(int32_t BorCode)> Imprimer;

  // Builds the temporary slip of the entry, shows the error list when a credited line has a debit too,
  // prints, then removes the slip and its lines, on every path (an error raised while printing included:
  // it goes on up once they are gone). Nothing happens unless the entry exists on a treasury journal.
  TIssue Generer(int32_t EcrCode, TDateTime Aujourdhui);

  // The lines the last run put on its slip, and its error list.
  const std::vector<TLigneBordereauRemise>& Lignes() const { return FLignes; }
  TFormIntErreurs& Erreurs() { return FErreurs; }

private:
  std::vector<TLigneBordereauRemise> FLignes;
  TFormIntErreurs FErreurs;
};

// The slips keyed by hand. A new slip of type "C", "E" or "T" on a treasury journal, dated Date, in the
// dossier's currency, not selected; its code. Raises "Le journal est inexistant !", "Le journal doit-être un
// journal de trésorerie !" or "Type de bordereau incorrect !".
int32_t CreerBordereau(const std::string& Type, const std::string& Journal, TDateTime Date);
// The slip's date and counterpart piece (cut to 16 characters).
void EnregistrerEnteteBordereau(int32_t BorCode, TDateTime Date, const std::string& Piece);
// Adds a line (LbCode 0) or rewrites one of the slip, its settled invoices included; its code. The account must
// be in the chart ("Le compte %s est inexistant !") and the amount above 0 ("Le montant doit être supérieur à 0
// !"); texts are cut to their columns.
int32_t EnregistrerLigneBordereau(int32_t BorCode, int32_t LbCode, const TLigneBordereauRemise& Ligne);
void SupprimerLigneBordereau(int32_t BorCode, int32_t LbCode);
// The slip's lines by code, in order.
std::vector<std::pair<int32_t, TLigneBordereauRemise>> LignesBordereau(int32_t BorCode);

// What the slip keying shows of an account: its heading and its balance (debit minus credit) for N and N+1;
// false, all empty, when the chart lacks it.
struct TCompteBordereau {
  std::string Libelle;
  Currency SoldeN, SoldeNP1;
  // F8's amount: the balance of both exercises, without its sign.
  Currency MontantSolde() const;
};
bool LireCompteBordereau(const std::string& Compte, TCompteBordereau& Infos);
// "..." (Ctrl+F3) of the slip keying: the invoices a receipt of Montant on the account, dated Date, settles,
// ticked in the invoice selection of the settlements; true with the codes of the current exercise's ticked lines,
// ";"-separated, in Factures. False, Factures untouched, without the account, the amount or the window.
bool ChoisirFacturesLigneBordereau(const std::string& Compte, Currency Montant, TDateTime Date, std::string& Factures);

// Whether the day lies within the current exercise or the next one.
bool DateDansExerciceOuSuivant(TDateTime Jour);

// What the slip print shows.
struct TEditionBordereauRemise {
  int32_t BorCode = 0;
  std::string Type, Monnaie, Piece, Journal, LibelleJournal;
  TDateTime Date = 0;
  // The journal's bank account (JNL_CF0) and its heading, empty when the chart lacks it.
  std::string CompteBanque, LibelleCompteBanque;
  // The bank row of the firm, dossier and journal in the commons.
  bool BanqueTrouvee = false;
  std::string Domiciliation, Etablissement, Guichet, NumeroCompte, IBAN, Swift, CleRIB;
  std::vector<TLigneBordereauRemise> Lignes;

  // "Bordereau de remise de Chèques" ("C" and the temporary "1"), "... d'Espèces", "... de Traites".
  std::string Titre() const;
  // "Chèque(s)", "Espèce(s)" or "Traite(s)".
  std::string Unite() const;
  bool Especes() const { return Type == "E"; }
  Currency Total() const;
  // "Montant du bordereau ***600,00 Euros en ***3 Chèque(s)".
  std::string LigneMontant() const;
};

// Reads the slip for its print. Raises "Bordereau non trouvé !" or "Code journal non trouvé : (%s)"; without
// a bank row, warns "Pour avoir les références bancaires, ..." and the slip prints without them.
TEditionBordereauRemise LireEditionBordereauRemise(int32_t BorCode);

}  // namespace kel
