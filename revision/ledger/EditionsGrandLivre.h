// What the revision ledger hands its prints and the asset card, without windows: the print exercise and the
// lettering display of the ledger's choices, the analytic ledger's period, the account's print-with-notes
// options (COMPTE.CPT_NOTE_IMPGL, CPT_NOTE_LET) and the fixed asset proposed from a ledger line. Main thread,
// dossier open.
#pragma once

#include <cstdint>
#include <string>

#include "accounting/ledgers/SelectionGrandLivre.h"
#include "foundation/KELTypes.h"
#include "revision/ledger/GrandLivreRevision.h"

namespace kel {

// The item of the revision-date list the prints take: "Comparatif N/N-x" 1 when the revision date lies after
// the end of N and 0 otherwise, "Tous les ex. ant." 2, any other choice its own index.
int32_t IndiceExerciceEdition(const TGrandLivreRevision& Donnees);
// "Avec" and "Partiel" talOui, "Sans" talNon, "En N+1" talNonSaufSupPeriode.
TTypeAffichageLettrage AffichageLettrageEdition(int32_t IndexLettrage);

// The analytic ledger's period for the exercise choice (Debut 0: no lower bound).
struct TPeriodeEdition {
  TDateTime Debut = 0, Fin = 0;
};
TPeriodeEdition PeriodeGrandLivreAnalytique(const TGrandLivreRevision& Donnees);

// The account's two options ("TRUE", "FALSE", or empty to leave one as it is): the print flag going off clears
// the unlettered-only one. The row is written only when something changed; an account not in the chart is left
// alone. True when written.
bool UpdateCochesImpGL(const std::string& CodeCompte, const std::string& ImpGL, const std::string& SeulEcrNonLet);
struct TOptionsImpressionGL {
  bool Trouve = false;  // the account is in the chart
  bool ImpGL = false, SeulEcrNonLet = false, Lettrable = false;
};
TOptionsImpressionGL LireOptionsImpressionGL(const std::string& CodeCompte);
// The account has a text note (kind 0) or a computed note, balance justifications included, of that offset:
// only then may its ledger print with its notes.
bool CompteAvecNotesImprimables(const std::string& CodeCompte, int32_t Exercice);

// The asset proposed from a line of a posted entry: the supplier's name (title of a line on an "F" account),
// the label (of a line on a class-2 account, else the line's own), the VAT (original-currency credit, else
// debit, of a VAT line), taken from every line of the line's entry, the first of each kind counting; the date,
// the base (credit, else debit, in original currency), the VAT code ("AUCUN_CODE_TVA" without one), the account
// and the entry's document (-1 without) from the line itself.
struct TImmobilisationLigne {
  std::string Libelle, LibelleFournisseur, CodeTVA, Compte;
  TDateTime Date = 0;
  Currency Base, MontantTVA;
  int32_t DaaId = -1;
};
TImmobilisationLigne ProposerImmobilisation(const TLigneGLN& Ligne);

}  // namespace kel
