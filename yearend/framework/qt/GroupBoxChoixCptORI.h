// TGroupBoxChoixCptORI: the box of one setting account in every assistant's account-settings window (and the VAT
// accounts window): "Racine par défaut :" the firm's root, "Compte à utiliser :" the dossier's account with its
// "..." chooser under the root, and the account's label beside it, shown only while the box is wider than 300
// (a narrower box has no room for it). Enabling or disabling the box gives the account edit the program's
// enabled or disabled edit colours. The rules are yearend/framework/ReglagesORI.h's. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>

#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/GroupBoxCompteParametre.h"
#include "yearend/framework/ReglagesORI.h"

namespace kel {

class TKELQuery;

// The chooser titled Titre over the rows Requete reads from the base Alias, searched and shown by Champ, on the row
// whose Champ is Selection at opening, its columns headed by Titres (the first one's heading on the search box): the
// query on the row chosen; none on Cancel or when the query reads no row.
std::unique_ptr<TKELQuery> ChoisirLigneORI(const std::string& Alias, const std::string& Requete, const char* Titre,
                                           const char* Champ, const std::string& Selection, const TTitresColonnes& Titres);
// "Compte", the chooser over the accounts (CPT_CODE, CPT_LIB) the query Requete reads from the dossier's chart, on
// Compte at opening: the chosen account, trimmed, in Compte; false on Cancel or when the query reads none.
bool ChoisirCompteORI(const std::string& Requete, std::string& Compte);

class TGroupBoxChoixCptORI : public TGroupBoxCompteParametre {
  Q_OBJECT
public:
  // Column Champ of the parameter table Table; Reglage carries the chart selector when the table has one.
  TGroupBoxChoixCptORI(const std::string& Titre, const std::string& Table, const std::string& Champ,
                       QWidget* Parent = nullptr);
  TGroupBoxChoixCptORI(const std::string& Titre, const TCompteParamORI& Reglage, QWidget* Parent = nullptr);

protected:
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void ColorerEditCompte();
};

}  // namespace kel
