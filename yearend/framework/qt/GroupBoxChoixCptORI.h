// TGroupBoxChoixCptORI: the box of one setting account in every assistant's account-settings window (and the VAT
// accounts window): "Racine par défaut :" the firm's root, "Compte à utiliser :" the dossier's account with its
// "..." chooser under the root, and the account's label. The rules are yearend/framework/ReglagesORI.h's.
// Qt 6 Widgets, main thread.
#pragma once

#include <string>

#include "ui/qt/GroupBoxCompteParametre.h"
#include "yearend/framework/ReglagesORI.h"

namespace kel {

class TGroupBoxChoixCptORI : public TGroupBoxCompteParametre {
  Q_OBJECT
public:
  // Column Champ of the parameter table Table; Reglage carries the chart selector when the table has one.
  TGroupBoxChoixCptORI(const std::string& Titre, const std::string& Table, const std::string& Champ,
                       QWidget* Parent = nullptr);
  TGroupBoxChoixCptORI(const std::string& Titre, const TCompteParamORI& Reglage, QWidget* Parent = nullptr);
};

}  // namespace kel
