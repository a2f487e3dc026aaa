// The rules of the entry template (mask) of a due date, without windows: which accounts each column accepts and
// offers, the VAT codes valid at the due date, the new line and the prefill of a new mask, the remainder to
// allocate, the coherence of the mask with the scheme of its kind, and whether a mask is copied to the following
// due dates. The template window (yearend/spreadings/qt/) shows the lines and calls these rules; the lines are
// stored through TAboRepart (AboRepart.h). Columns: 0 ARM_CPT_DEB, 1 ARM_CPT_CRE, 2 ARM_CODE_TVA, 3 ARM_MONTANT.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/spreadings/AboRepart.h"

namespace kel {

// The outcome of VerifierCompte.
enum TVerifCompteAbo : int32_t {
  vcaOk = 0,
  vcaVide = 1,           // information "Le compte de <name> n'est pas renseigné !"
  vcaTypeIncorrect = 2,  // warning "Le type de compte de <name> est incorrect !"
  vcaInterdit = 3,       // information "La saisie est interdite sur ce compte !"
  vcaInexistant = 4,     // not in COMPTE: the window appends it and opens the account window on it
};

// What the window does with FValiderEcheance after a mask closed with OK.
enum TApplicationMasque : int32_t { tamNon = 0, tamOui = 1, tamDemander = 2 };

class TMasqueAboRepart {
public:
  // The name of a column's account in the messages: "débit" / "crédit" (spreading), "produit" when the third
  // party begins with "C", "charge" otherwise (subscription).
  static std::string NomCompte(int32_t Colonne, int32_t Type, const std::string& CptTiers);
  // The title of the column: "Compte débit", "Compte crédit", "Code TVA", "Montant"; a subscription's account column
  // "Compte de charge" for a supplier ("F"), "Compte de produit" otherwise.
  static std::string TitreColonne(int32_t Colonne, int32_t Type, const std::string& CptTiers);
  // The column is shown for the kind (1 spreading only, 2 subscription only).
  static bool ColonneVisible(int32_t Colonne, int32_t Type);
  // The help hint of the window for the kind.
  static std::string Aide(int32_t Type);

  // The check of an account cell: column 0 of a spreading accepts "6..." or "48...", of a subscription "6..." or
  // "7..."; column 1 (spreading) "7..." or "48...". Message: the text to show for a failure (empty for vcaOk and
  // vcaInexistant).
  static TVerifCompteAbo VerifierCompte(int32_t Colonne, int32_t Type, const std::string& CptTiers, const std::string& Compte,
                                        std::string& Message);
  // The VAT code is a code of the dossier valid at the due date (validity on or after it, or none); the message
  // of a failure is "Le code TVA n'est pas valide !".
  static bool VerifierTVA(const std::string& CodeTva, TDateTime DateEcheance);
  // The VAT codes offered at the due date, in code order.
  static std::vector<std::string> CodesTVAValides(TDateTime DateEcheance);
  // A subscription's VAT code after its account changed: the account's TVA_CODE, "NON_AFFECTE" when it has none or
  // does not exist.
  static std::string CodeTVAParDefaut(const std::string& Compte);
  // The codes the account chooser of a column offers (compared as text, accounts open to entry only); false when
  // the column has no chooser.
  static bool BornesChoixCompte(int32_t Colonne, int32_t Type, const std::string& CptTiers, std::string& Debut,
                                std::string& Fin);

  // The line "&Ajouter" inserts for the due date: empty, but for a spreading the 4886/4887 account of a record made
  // from a posted line (Cpt488X) in the credit column when it begins with "4886", in the debit column otherwise.
  static TLigneMasqueAbo NouvelleLigne(int32_t ArdCode, int32_t Type, const std::string& Cpt488X);
  // The first line of a new mask prefilled from the third party typed (CptCode): its reference account
  // (CPT_COMPTE_REF), in the debit column, or in the credit column for a customer's spreading (the scheme's 7...
  // account), and the due date's amount. False when the third party is not an account or has no reference
  // account: the line is left as it was.
  static bool PreremplirLigne(TLigneMasqueAbo& Ligne, int32_t Type, const std::string& CptCode, Currency MontantEcheance);
  // No template line, or exactly one blank line.
  static bool MasqueNouveau(const std::vector<TLigneMasqueAbo>& Lignes);
  // "Reste à imputer": the due date's amount less the sum of its template lines.
  static Currency InitSolde(int32_t ArdCode);
  // The question of the first line that breaks the scheme of the kind (a spreading without 4886 credit for a
  // supplier or without 4887 debit for a customer; a subscription with a non-charge account for a supplier or a
  // non-product account for a customer); empty when every line follows it.
  static std::string ControlerCoherence(int32_t Type, const std::string& CptTiers, const std::vector<TLigneMasqueAbo>& Lignes);
  // Whether the mask is copied forward after an OK: a spreading or a new mask when modified; an existing
  // subscription's modified mask on the question "Voulez-vous appliquer la modification aux échéances suivantes ?";
  // an unchanged mask never.
  static TApplicationMasque ApplicationSuivantes(int32_t Type, bool Nouveau, bool Modification);
};

}  // namespace kel
