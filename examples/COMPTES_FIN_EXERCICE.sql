-- The firm's accounts of the year-end assistants for the standard chart, as a user enters them in the firm's year-end
-- settings (run on the firm's revision commons C_REVISION; the delivered commons hold none). Loans: from credit
-- institutions 164000 (others 168000), due 167000, interest 661100 accrued on 168840 (others 168850), insurance
-- 616000 on 168860 (168870), fees 627000, commissions 627100 on 168880 (168890), prepaid 486000. Prepaid and
-- accrued items: prepaid charges 486000, prepaid products 487000, charges to pay 408100, products to receive 418100.
DELETE FROM EMPRUNT_PARAM_COMPTE;
INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_UTIL_CPT_EMP, EPC_EMP_ETAB_CREDIT, EPC_EMP_ETAB_AUTRE, EPC_EMP_ECHUS,
  EPC_CCA, EPC_INT_CHARGE, EPC_INT_ETAB_CREDIT, EPC_INT_ETAB_AUTRE, EPC_ASSUR_PRIME, EPC_ASSUR_ETAB_CREDIT,
  EPC_ASSUR_ETAB_AUTRE, EPC_FRAIS_DOSSIER, EPC_COM, EPC_COM_ETAB_CREDIT, EPC_COM_ETAB_AUTRE)
  VALUES (0, 0, '164000', '168000', '167000', '486000', '661100', '168840', '168850', '616000', '168860', '168870',
          '627000', '627100', '168880', '168890');
DELETE FROM CHARGE_PARAM_COMPTE;
INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_UTIL_NPC, CPC_CCA, CPC_CCA_LIB, CPC_PCA, CPC_PCA_LIB, CPC_CAP, CPC_CAP_LIB,
  CPC_PAR, CPC_PAR_LIB)
  VALUES (1, 0, '486000', 'Charges constatées d''avance', '487000', 'Produits constatés d''avance', '408100',
          'Fournisseurs - factures non parvenues', '418100', 'Clients - factures à établir');
