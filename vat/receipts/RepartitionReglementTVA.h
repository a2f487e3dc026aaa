// The distribution of one settlement line over VAT codes and return lines, as its window prepares it: the line
// read (stored, or held by an entry being generated), the rows of the work table TMP_TVA_REPART (the line's
// stored rows, the rows a generator still holds for it, else the default row from the account's settings), the
// calculated columns of a row (rate, pre-tax, VAT), the remainder left on debits, the row and total checks with
// their messages, and the storing of the rows.
//
// Storing replaces the line's rows in one transaction and puts the old ones back should a write fail, so a failed
// store never leaves the settlement without the split it had. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class IGenererEcriture;
class TGenererEcritureLocale;

// One row of the distribution, with its calculated columns (Calculer).
struct TLigneRepartReglement {
  std::string Operation, CodeTVA, OperationIC;
  Currency MtTTC;
  int32_t LeCodeSrc = -1, HLeCodeSrc = -1;
  TDateTime DateTaux = 0;
  Currency Taux, MtHT, MtTVA;
};

class TRepartitionReglementTVA {
public:
  // The stored settlement line. Not exactly one line: the line is forgotten (LeCode -1) and EGestion
  // "Erreur lors de l'appel de la répartition de la TVA sur %s: Ligne d'écriture %d introuvable." is raised.
  void ChargerLigne(int32_t LeCode, TTypeTVAEncaissDecaiss Type);
  // Line Indice of an entry being generated. A synchronised generator is kept (its waiting rows used, the rows
  // queued in it on storing); with any other only the line's LE_CODE serves and the stored line is read.
  void ChargerLigne(IGenererEcriture& Generateur, int32_t Indice, TTypeTVAEncaissDecaiss Type);

  // The work table made anew (RazTmp) and filled: the line's stored rows, else the rows waiting in the kept
  // generator, else the rows recovered from the invoices (those of LstLeCodeFacture, else the invoice whose
  // amount is the settlement's), else the default row from the account's settings. Without RazTmp the rows the caller prepared in
  // the table are read. ModeAuto comes back false when the default row cannot be built.
  void ChargerLignes(bool RazTmp, bool& ModeAuto);

  // The calculated columns of a row; a code picked from the list ("code=rate") is cut back to its code and
  // takes the rate row's end date. A source line gone: EGestion "Ligne d'écriture %d non trouvée !".
  void Calculer(TLigneRepartReglement& Ligne);
  // ArrondiMonnetaire(settlement amount - sum of the rows' amounts).
  Currency Reste(const std::vector<TLigneRepartReglement>& Lignes) const;
  // The row check's message, empty when the row passes; Colonne: the column to put the focus on. A two-letter
  // operation the check accepts is replaced by its label.
  std::string ControlerLigne(TLigneRepartReglement& Ligne, int& Colonne) const;
  // The total check's question (Yes/No), empty when the rows distribute the settlement exactly.
  std::string QuestionTotal(const std::vector<TLigneRepartReglement>& Lignes) const;
  // The rows stored for the line (queued in the kept generator when there is one); rows without VAT code are
  // left out.
  void Enregistrer(const std::vector<TLigneRepartReglement>& Lignes);
  // Whether the line has stored rows in the table of the kind.
  bool PresenceLignes() const;

  // "Règlement "piece" du date concernant "label" pour un montant de amount".
  std::string Description() const;
  std::string LibelleType() const;

  // The line.
  int32_t LeCode = -1;
  std::string CptCode, Piece, Libelle;
  TDateTime DateEcr = 0;
  char Monnaie = '\0';
  Currency Solde;  // MontantReglementTVA of the line: negative for a normal settlement
  bool CptIntraComm = false;
  TTypeTVAEncaissDecaiss Type = TTypeTVAEncaissDecaiss::tedEncaissement;
  TGenererEcritureLocale* Generateur = nullptr;
  // The invoice lines the lettering gave, the lettering run, the invoices paid by several settlements.
  std::vector<int32_t> LstLeCodeFacture;
  bool AvecFacturesLettrage = false;
  bool FaireRepartDepuisLettrage = false;
  bool ModeMultiReglt = false;
  // Accounts met without VAT code while recovering from the lettering's invoices.
  std::vector<std::string> ComptesSansCodeTVA;
  // Opens the VAT settings when the user asks for them on a payment code without return line; may be empty.
  std::function<void(const std::string& CodeTVA)> OuvrirParametrageTVA;
  int32_t IndiceLigne = -1;
  // The return lines of the kind's side and one "code=rate" entry per row of TVA, with its end date.
  std::vector<std::string> Libelles, ListCodeTaux;
  std::vector<TDateTime> ListDate;

private:
  void Oublier();
  void ChargerListes();
  bool Encaissement() const { return Type == TTypeTVAEncaissDecaiss::tedEncaissement; }
};

// A customer-side or supplier-side line of VAT type "E" of an entry, as the view of an entry's settlements lists it.
struct TLigneReglementEcriture {
  int32_t EcrCode = -1, LeCode = -1;
  TDateTime Date = 0;
  std::string Journal, Piece, Compte, Libelle, Lettrage, LettrageAffiche;
  Currency Debit, Credit;
  bool Repartie = false;       // the line has rows in LIGNE_TVA_ENCAISSEMENT or LIGNE_TVA_DECAISSEMENT
  bool LettragePartiel = false;
  char Categorie = 'C';        // 'C' customer side, 'F' supplier side
};
// The entry's lines listed; Existe false when the entry has no line at all.
std::vector<TLigneReglementEcriture> LignesReglementEcriture(int32_t EcrCode, bool& Existe);
// The lettering columns of a line read again; false when the line is gone.
bool RelireLettrageReglement(TLigneReglementEcriture& Ligne);
// The line is open to distribution: the dossier option of its side, an entry in euros, a treasury journal and an
// account of VAT type "E".
bool ReglementARepartir(char Monnaie, const std::string& Journal, const TLigneReglementEcriture& Ligne);

// An amount as the messages print it: two decimals, the user's decimal separator.
std::string MontantQuestion(Currency Montant);

}  // namespace kel
