// The stored documents the assistants' prints "et justificatifs" attach after the statement, without windows: the
// numbers of the links ("GED;<n>"), the documents of the entries the periodic items of a type come from, and the
// files the document store gives for them, each file name once. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "yearend/framework/UtilsORI.h"

namespace kel {

// The document store's side: reached for the open dossier, then the file of a stored document (empty when the
// store no longer holds it).
class IFichiersDocumentsGED {
public:
  virtual ~IFichiersDocumentsGED() = default;
  virtual bool Connecter() = 0;
  virtual std::string TrouverDocument(int32_t DaaId) = 0;
};
// The store in force: the client component's document-store link set on the dossier's store code (the dossier's
// address code, else its code), unless replaced; an empty function puts it back.
void DefinirFichiersDocumentsGED(std::function<std::unique_ptr<IFichiersDocumentsGED>()> Fabrique);

// The document numbers of the store's links ("GED;<n>") among Liens, in order; other texts (files, other programs'
// references) are passed over; a store link without a number is refused (EGestion, "Lien de document invalide :
// <link>"), so that nothing is attached.
std::vector<int32_t> NumerosLiensGED(const std::vector<std::string>& Liens);
// The documents of the lines the periodic items of Type are tied to (the items of the exercise or selected), for
// the lines dated within the exercise: the line's for a slip journal ("B"), the entry's for a piece journal ("P").
std::vector<int32_t> DocumentsChargesPeriodiques(TTypeChargePeriodique Type);
// The files of the documents (label: the file's name, then its path), in order, each name once; none when the
// store cannot be reached.
std::vector<std::pair<std::string, std::string>> FichiersDocumentsGED(const std::vector<int32_t>& Numeros);

}  // namespace kel
