// The basket model loaded from the platform's JSON and from the component's records.
#include "platformlink/U_DonneesIVarko.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

using json = nlohmann::json;

// A type's id may come as JSON text or as a number. What is not numeric or does not fit in 32 bits
// gives -1: 4294967296 is 2^32, so a plain truncation would have given 0.
TEST(ModelePanier, IdentifiantsEtFamillesDesTypes) {
  const struct {
    const char* Json;
    int32_t IdId;
  } ids[] = {{R"({"Id":"12"})", 12}, {R"({"Id":12})", 12}, {R"({"Id":"abc"})", -1}, {R"({"Id":4294967296})", -1}};
  for (const auto& c : ids) EXPECT_EQ(TTypeDocument(json::parse(c.Json)).IdId(), c.IdId) << c.Json;
  // A document keeps a 64-bit id.
  EXPECT_EQ(TDocument(json::parse(R"({"Id":4294967296})")).ID(), 4294967296LL);
  // Unreadable text gives -1, which stays distinct from the 0 that DepuisFichier leaves on a local
  // file.
  EXPECT_EQ(TDocument(json::parse(R"({"Id":"x"})")).ID(), -1);

  TTypeDocument t(json::parse(R"({"Famille":"_TYPE_INCONNU"})"));
  EXPECT_EQ(t.Famille(), tfiTOUS);
  t.LoadFromJSon(json::parse(R"({"Famille":"_TYPE_FACTURES_VENTE","Defaut":true,"Libelle":"Ventes"})"));
  t.LoadFromJSon(json::parse(R"({"Famille":"_type_od"})"));  // exact texts only: kept
  EXPECT_EQ(t.Famille(), tfiFactureVente);
  // Loads accumulate: the third JSON names neither Defaut nor Libelle, so both keep what the
  // second one set.
  EXPECT_TRUE(t.Defaut());
  EXPECT_EQ(t.Libelle(), "Ventes");
  // Unlike an id, a flag has no fallback value: text in place of a JSON Boolean raises.
  EXPECT_THROW(t.LoadFromJSon(json::parse(R"({"Defaut":"oui"})")), EConvertError);

  // A record whose family is 0, -1 or 6 keeps the family already held (purchases, from code 1),
  // while its id still replaces the old one, 3 becoming 4.
  for (int32_t famille : {0, -1, 6}) {
    TTypeDocument r(TypeIVarko{3, "Achats", 1});
    r.ChargerParRecordDLLCom(TypeIVarko{4, "Autre", famille});
    EXPECT_EQ(r.Famille(), tfiFactureAchat) << famille;
    EXPECT_EQ(r.IdId(), 4);
  }
}

TEST(ModelePanier, DocumentDepuisLaPlateforme) {
  const TDocument d(json::parse(R"({"Id":7,"DateHeureDepot":"2025-03-07T10:00:00","Nom":"facture.pdf",
      "Commentaire":"à voir","FactureX":"_FACTUREX","IdAdresseReservation":57,
      "PaniereType":{"Id":3,"Famille":"_TYPE_FACTURES_ACHAT"},"Arborescence":{"LibelleComplet":"Achats/2025"},
      "Document":{"Diffusable":true,"Nom":"autre.jpg"},"EtatOcerisation":"_OCERISE"})"));
  // The name inside the nested Document object wins over the outer one, but the extension remains
  // that of the outer "facture.pdf", upper-cased.
  EXPECT_EQ(d.Nom(), "autre.jpg");
  EXPECT_EQ(d.Extension(), "PDF");
  EXPECT_EQ(d.DateDepot(), "2025-03-07T10:00:00");
  EXPECT_TRUE(d.FacturX());
  // The reservation flag is derived from the address id: 57 means reserved, 0 in the next document
  // means free.
  EXPECT_TRUE(d.Reserve());
  EXPECT_TRUE(d.Diffusable());
  EXPECT_EQ(d.EtatOCR(), 2);
  EXPECT_EQ(d.LibelleArbo(), "Achats/2025");
  // ASSERT stops the test here because the next line dereferences the pointer, which is null when
  // the JSON has no PaniereType, as for the document below.
  ASSERT_NE(d.TypeDocument(), nullptr);
  EXPECT_EQ(d.TypeDocument()->Famille(), tfiFactureAchat);

  TDocument e(json::parse(R"({"FactureX":"","IdAdresseReservation":0,"EtatOcerisation":"_ERREUR"})"));
  EXPECT_FALSE(e.FacturX());
  EXPECT_FALSE(e.Reserve());
  e.LoadFromJSon(json::parse(R"({"EtatOcerisation":"_AUTRE"})"));
  EXPECT_EQ(e.EtatOCR(), 1);
  EXPECT_EQ(e.TypeDocument(), nullptr);
  // Shapes the reader refuses.
  for (const char* faux : {R"({"IdAdresseReservation":"57"})", R"({"PaniereType":3})", R"({"Nom":"a|b.pdf"})"})
    EXPECT_THROW(TDocument(json::parse(faux)), EConvertError) << faux;
}

TEST(ModelePanier, DocumentDepuisLeComposantEtFichierLocal) {
  TypeInfoDociVarko r;
  r.ID = "12";
  r.NomFichier = "scan.jpeg2000";
  r.TypeIVarko = {5, "Divers", 2};
  r.Reserve = true;
  r.PrisEnComptePar = "JD";
  const TDocument d(r);
  EXPECT_EQ(d.ID(), 12);
  // The extension is upper-cased and cut to five characters, so "jpeg2000" becomes "JPEG2".
  EXPECT_EQ(d.Extension(), "JPEG2");
  EXPECT_EQ(d.TypeDocument()->Famille(), tfiDivers);
  r.ID = "douze";
  EXPECT_EQ(TDocument(r).ID(), -1);

  const auto f = TDocument::DepuisFichier("/docs/Facture.2024.pdf");
  // A local file's name loses its last extension only, so the inner dot of "Facture.2024.pdf"
  // survives; a platform document keeps its full name, such as "autre.jpg".
  EXPECT_EQ(f->Nom(), "Facture.2024");
  EXPECT_EQ(f->Extension(), "PDF");
  EXPECT_EQ(f->CheminFic(), "/docs/Facture.2024.pdf");
  EXPECT_EQ(f->ID(), 0);
}

TEST(ModelePanier, ListesEtCache) {
  TListeTypeDocument types;
  types.LoadFromJSon(R"([{"Id":1}])");
  types.LoadFromJSon(R"([{"Id":2}])");
  EXPECT_EQ(types.Count(), 2);  // not emptied
  EXPECT_THROW(types.LoadFromJSon(R"({"Id":3})"), EConvertError);
  EXPECT_THROW(types.LoadFromJSon(R"([1])"), EConvertError);
  // An answer that fails part-way (its second type's "Defaut" is no Boolean) appends nothing of itself.
  EXPECT_THROW(types.LoadFromJSon(R"([{"Id":5},{"Id":6,"Defaut":"oui"}])"), EConvertError);
  EXPECT_EQ(types.Count(), 2);

  TCacheListeDocument cache;
  // This is a reference to the cache's own list, so the final Effacer empties what is seen through
  // it.
  TListeDocument& l = cache.ListeDocument();
  l.LoadFromJSon(R"([{"Id":9}])");
  l.LoadFromJSon(R"([{"Id":1,"Commentaire":"réservé","IdAdresseReservation":3},{"Id":2},{"Id":3,"Commentaire":"vu"}])");
  EXPECT_EQ(l.Count(), 3);  // emptied first
  EXPECT_TRUE(l.AuMoinsUnCommentaire());
  // A second document that cannot be read: the list stays as it was, none of the answer in it.
  EXPECT_THROW(l.LoadFromJSon(R"([{"Id":7},{"Id":8,"IdAdresseReservation":"x"}])"), EConvertError);
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.IndexOfDocument(7), -1);
  EXPECT_TRUE(l.AuMoinsUnCommentaire());
  EXPECT_EQ(l.SupprimerDocument(3), 2);
  EXPECT_FALSE(l.AuMoinsUnCommentaire());  // the only comment left is on a reserved document
  EXPECT_EQ(l.SupprimerDocument(3), -1);
  EXPECT_EQ(l.IndexOfDocument(42), -1);

  // The result is true only when the status really changes: 42 is not in the list, and document 1
  // was loaded as reserved, so only its release counts.
  EXPECT_FALSE(cache.ChangerStatutDocument(42, tsdReserve));
  EXPECT_FALSE(cache.ChangerStatutDocument(1, tsdReserve));
  EXPECT_TRUE(cache.ChangerStatutDocument(1, tsdNonReserve));
  EXPECT_FALSE(cache.Document(1)->Reserve());
  EXPECT_EQ(cache.Document(42), nullptr);
  cache.Effacer();
  EXPECT_EQ(l.Count(), 0);
}

TEST(ModelePanier, DonneesDeLaPlateformeAgreee) {
  TInfosDocPic p;
  p.LoadFromJSon(json::parse(R"({"sUuidPic":"u","timestpDispo":"2025-03-07T12:30:00+02:00","iStatutCodePic":"205"})"));
  EXPECT_EQ(p.PicId, "u");
  EXPECT_EQ(p.StatutPIC, 205);
  EXPECT_EQ(p.DocId, 0);
  // Dates are day counts from 30/12/1899 with the time as a fraction. The +02:00 offset is
  // removed, 12:30 becoming 10:30, hence 10.5/24; the comparison needs a tolerance because that
  // fraction is inexact.
  EXPECT_NEAR(p.DateMiseADispo, 45723 + 10.5 / 24, 1e-9);  // 07/03/2025 10:30 UTC
  // Unlike a document type, this record is reset by each load: fields absent from the JSON go back
  // to empty or zero.
  p.LoadFromJSon(json::parse("{}"));
  EXPECT_EQ(p.PicId, "");
  EXPECT_EQ(p.DateMiseADispo, 0);
  EXPECT_THROW(p.LoadFromJSon(json::parse(R"({"timestpDispo":"07/03/2025"})")), EConvertError);
  EXPECT_THROW(p.LoadFromJSon(json::parse(R"({"idPdoc":"x"})")), EConvertError);
}

}  // namespace
}  // namespace kel
