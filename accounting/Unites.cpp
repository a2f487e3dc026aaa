// The dossier's quantity units without windows (see the header).
#include "accounting/Unites.h"

#include <memory>

#include "accounting/CopieWebTables.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Checks quantity units, reads their labels and decimals, and moves entry lines between them, all
// through the one database alias below. Reads and tests go to the dossier alone; the mirror and
// the transfer also write to the web copy when it is connected. A transfer is meant to follow
// EtatTransfertUnite, since TransfererUnite takes its two codes as given and repeats none of those
// checks.
constexpr const char* AliasUnites = "DB_D_COMPTA";

std::string LitteralUnite(const std::string& Code) { return KELValSQLJet::Instance().Texte(Code); }

// The unit's label and decimals; false when the code is not there.
bool LireUnite(const std::string& Code, std::string& Libelle, int& Decimales) {
  // An empty code counts as not found without running a query, as when nothing is chosen yet.
  if (Code.empty()) return false;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasUnites, "SELECT UN_LIB, UN_DEC FROM UNITE WHERE UN_CODE = " + LitteralUnite(Code));
  if (q->Eof()) return false;
  Libelle = q->FieldByName("UN_LIB").AsString();
  Decimales = q->FieldByName("UN_DEC").AsInteger();
  return true;
}

}  // namespace

TRefusUnite ControlerUnite(const TUnite& Unite) {
  if (Unite.Libelle.empty()) return {"Vous devez saisir un libellé pour l'unité", cuLibelle};
  // Bounds are compared before their sign, so once a minimum is known to be positive its maximum
  // is too.
  if (Unite.MinQte > Unite.MaxQte) return {"La quantité minimale ne peut être supérieure à celle maximale", cuMinQte};
  if (Unite.MinPrix > Unite.MaxPrix) return {"Le prix unitaire minimum ne peut être supérieure à celui maximum", cuMinPrix};
  // Currency has four decimals, so anything above zero is at least 0.0001.
  if (Unite.MinPrix <= Currency()) return {"Le prix unitaire minimum ne peut être inférieur à 0.0001", cuMinPrix};
  if (Unite.MinQte <= Currency()) return {"La quantité minimale ne peut être inférieure à 0.0001", cuMinQte};
  return {};
}

int DecimalesChoisies(bool Zero, bool Deux) { return Zero ? 0 : Deux ? 2 : 4; }

Currency QuantiteSelonDecimales(int Decimales, Currency Valeur) {
  // Only zero is replaced: 0.005 stays as it is even with 2 decimals.
  if (Valeur != Currency()) return Valeur;
  return Currency::DepuisDouble(Decimales == 0 ? 1 : Decimales == 2 ? 0.01 : 0.0001);
}

// Looks at both unit columns, whereas TransfererUnite rewrites UN_CODE alone: a unit held in
// UN_CODE2 still counts as used after a transfer.
bool UniteUtilisee(const std::string& Code) {
  const std::string code = LitteralUnite(Code);
  return KELBdd::ExisteClause(AliasUnites, "LIGNE_ECRITURE", "WHERE UN_CODE = " + code + " OR UN_CODE2 = " + code);
}

bool RecopierUnitesWeb(bool Modifiee) {
  // Modifiee is tested first, so an unchanged table never causes a connection check.
  if (!Modifiee || !DossierWebConnecte(true)) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasUnites, "SELECT UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI FROM UNITE ORDER BY UN_CODE");
  RecopierTablesWeb(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                    {LireTableWeb("UNITE", *q,
                                  {"UN_CODE", "UN_LIB", "UN_DEC", "UN_MINQTE", "UN_MAXQTE", "UN_MINPRIXUNI", "UN_MAXPRIXUNI"})});
  return true;
}

TEtatTransfertUnite EtatTransfertUnite(const std::string& Source, const std::string& Destination) {
  TEtatTransfertUnite e;
  int decSource = 0, decDestination = 0;
  const bool source = LireUnite(Source, e.LibelleSource, decSource);
  const bool destination = LireUnite(Destination, e.LibelleDestination, decDestination);
  // Both units must exist before decimals are compared, as a missing one keeps 0 and would look
  // too coarse. From 4 decimals to 2 is incompatible; from 2 to 4 is accepted.
  e.Incompatible = source && destination && decDestination < decSource;
  e.OK = !e.Incompatible && source && destination && Source != Destination;
  return e;
}

std::string QuestionTransfertUnite(const std::string& Source, const std::string& Destination) {
  return Format("Attention ! Toutes les lignes d'écritures ayant pour unité \"%s\" vont maintenant avoir pour unité \"%s\"",
                Source, Destination) +
         "\r\nVoulez-vous vraiment continuer ?";
}

void TransfererUnite(const std::string& Source, const std::string& Destination, bool Historique) {
  // The statements are built once as text so that the dossier and the web copy receive exactly the
  // same ones.
  std::vector<std::string> requetes = {Format("UPDATE LIGNE_ECRITURE SET UN_CODE = %s WHERE UN_CODE = %s",
                                              LitteralUnite(Destination), LitteralUnite(Source))};
  if (Historique)
    requetes.push_back(Format("UPDATE HISTO_LIGNE_ECRITURE SET UN_CODE = %s WHERE UN_CODE = %s", LitteralUnite(Destination),
                              LitteralUnite(Source)));
  // The dossier comes first: an exception here leaves the web copy untouched.
  for (const std::string& r : requetes) KELBdd::ExecuterSQL(AliasUnites, r);
  if (DossierWebConnecte(true)) ExecuterEnBloc(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), requetes);
}

}  // namespace kel
