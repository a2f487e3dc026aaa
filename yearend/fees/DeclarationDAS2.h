// The EDI-DAS2 declaration log of the firm accounting base (EDIDAS2, one row per firm and dossier): the row of the
// open dossier, the question asked before it is replaced, and one generation that stores the text in the log, or
// as the support copy on disk instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/fees/FichierDAS2.h"

namespace kel {

class TDas2;

// The sending date (EDIDAS2_GEN) of the open firm's and dossier's row, 0 when not sent yet; no value without row.
std::optional<TDateTime> DeclarationDAS2Existante();

// "La validation de la DAS2 a déjà été effectuée ! ..." when not sent yet, else the question quoting the date sent.
std::string QuestionRemplacementDAS2(TDateTime DateEnvoi);

// The validation date typed: no value when it is not a valid date.
std::optional<TDateTime> DateDeclarationDAS2(const std::string& Texte);

struct TDeclarationDAS2 {
  std::vector<std::string> Erreurs;
  bool Enregistree = false;  // a text was stored (in the log or on disk)
  std::string Fichier;        // the support copy's path
};

// Builds the text (GenererTexteDAS2) and, when it holds a declaration without error, stores it: normally the
// firm's and dossier's row of the log, the row already there (the user agreed to replace it) deleted in the new
// row's write block, so that no error, no beneficiary above the threshold or a failure of the base keeps it;
// with Support, the copy on disk (EcrireFichierSupportDAS2) and the log left as it is.
TDeclarationDAS2 GenererDeclarationDAS2(const TDas2& Das2, const TCorrespondantDAS2& Correspondant, TDateTime DateValidation,
                                        bool Support);

}  // namespace kel
