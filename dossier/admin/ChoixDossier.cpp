// The firm dossier chooser's list.
#include "dossier/admin/ChoixDossier.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"

namespace kel {

// The query is created without SQL and left closed, so Rafraichir must run before the list holds
// any row. The filter captures this and reads AfficherTous, Contient and Recherche when a record
// is tested, so a change to them needs no new filter, only a new pass over the rows.
TChoixDossierCabinet::TChoixDossierCabinet(std::string CodeCabinet) : FCodeCabinet(std::move(CodeCabinet)) {
  FRequete = KELBdd::CreerRequete("DB_C_COMMUN", "", false);
  FRequete->SetOnFilterRecord([this](TMemTable& DataSet, bool& Accepter) {
    Accepter = true;
    if (!AfficherTous) {
      TField& sortie = DataSet.FieldByName("DOS_DAT_SORTIE");
      // A missing exit date and a stored 0 both count as "not left", so either keeps the dossier
      // listed.
      if (!sortie.IsNull() && sortie.AsFloat() != 0) Accepter = false;
    }
    if (Accepter && Contient && !Recherche.empty())
      Accepter = LowerCase(DataSet.FieldByName("RSDOS").AsString()).find(LowerCase(Recherche)) != std::string::npos;
  });
  FRequete->SetFiltered(true);
}

TChoixDossierCabinet::~TChoixDossierCabinet() = default;

std::string TChoixDossierCabinet::ExpressionNom() {
  // A missing part counts as empty: the engines' concatenation of a missing value is missing, the whole name
  // with it.
  return "TRIM(" +
         ConstruireConcatSQL({"COALESCE(DOS_TITRE, \"\")", " ", "COALESCE(DOS_RS, \"\")", " ", "COALESCE(DOS_PRENOM, \"\")"}) +
         ")";
}

// The sort by name repeats the full expression instead of the RSDOS alias; both come from
// ExpressionNom, so the order always matches the name shown.
std::vector<std::string> TChoixDossierCabinet::LignesSQL() const {
  return {"SELECT CAB_CODE, DOS_CODE, " + ExpressionNom() +
              " AS RSDOS, DOS_APPLI, DOS_BLOQUE, DOS_BLOQUE_PAIE, DOS_PUBLI_WEB, DOS_DAT_SORTIE ",
          "FROM DOSSIER", "WHERE CAB_CODE = " + KELValSQLJet::Instance().Texte(FCodeCabinet),
          FTri == ctCode ? "ORDER BY DOS_CODE" : "ORDER BY " + ExpressionNom()};
}

void TChoixDossierCabinet::Rafraichir() {
  FRequete->Close();
  TStringList lignes;
  for (const std::string& l : LignesSQL()) lignes.push_back(l);
  FRequete->SetSQL(lignes);
  FRequete->Open();
  FRequete->First();
}

void TChoixDossierCabinet::Trier(TColonneTri Colonne) {
  FTri = Colonne;
  // Emptied before the query reopens, otherwise with Contient the text typed for the former column
  // would still hide rows.
  Recherche.clear();
  Rafraichir();
}

bool TChoixDossierCabinet::Localiser(const std::string& Texte) {
  // The column searched follows the sort, so the row found is the first of its group in the order
  // shown.
  const std::string champ = FTri == ctCode ? "DOS_CODE" : "RSDOS";
  return FRequete->Locate(champ, {Variant(Texte)}, loCaseInsensitive | loPartialKey);
}

std::string TChoixDossierCabinet::DossierChoisi() const {
  if (FRequete->RecordCount() == 0) return {};
  return FRequete->FieldByName("DOS_CODE").AsString();
}

}  // namespace kel
